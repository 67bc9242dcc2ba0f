// Save names as file names: every byte as two lower-case hex digits, so any name (slashes,
// dots, Hangul) becomes a plain file name that cannot leave its folder.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine::services {

std::string HexEncode(std::string_view bytes);
// Nothing when `hex` is not an even run of hex digits.
std::optional<std::string> HexDecode(std::string_view hex);

}  // namespace engine::services
