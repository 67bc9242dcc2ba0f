// Where the desktop game keeps its data and finds its assets.
#pragma once

#include <filesystem>

namespace velmora {

// $XDG_DATA_HOME/velmora, or ~/.local/share/velmora; a folder under the temporary one when
// neither is set.
std::filesystem::path DefaultDataFolder();

// The assets folder: `requested` when given; else the install prefix's share/velmora/assets
// beside the binary's bin/; else the source tree's assets (a binary in its build tree). Empty
// when none exists.
std::filesystem::path FindAssetsFolder(const std::filesystem::path& requested);

}  // namespace velmora
