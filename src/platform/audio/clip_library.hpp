// Clips from the game's resources: by a path relative to the assets folder, without extension
// ("sounds/card"), or every clip of a folder. A path is refused when it is absolute or climbs out
// with "..". Clips made in code can be registered under a path, so tests need no files; a clip
// loaded from a file knows its length from the header and decodes its samples only when a
// device asks for them.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.hpp"

namespace engine {

class ClipLibrary {
 public:
  explicit ClipLibrary(std::filesystem::path assets_folder)
      : assets_folder_(std::move(assets_folder)) {}

  // Relative, and never "..": what a resource path must be. The empty path names the whole
  // assets folder (for LoadAll only).
  static bool IsSafePath(std::string_view path);

  // Later loads of `path` give `clip`, ahead of any file.
  void Register(std::string path, AudioClipPtr clip);

  // The same path gives the same clip. Null when nothing is there (or the path is refused,
  // which is logged).
  AudioClipPtr Load(std::string_view path);
  // Every clip in the folder and below, ordered by path; empty when there is none.
  std::vector<AudioClipPtr> LoadAll(std::string_view folder);

  const std::filesystem::path& assets_folder() const { return assets_folder_; }

 private:
  AudioClipPtr LoadFile(const std::filesystem::path& file, const std::string& path);

  std::filesystem::path assets_folder_;
  std::map<std::string, AudioClipPtr, std::less<>> registered_;
  std::map<std::string, AudioClipPtr, std::less<>> cache_;
};

}  // namespace engine
