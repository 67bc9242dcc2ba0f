/*
 * Turns resource paths into clips. Load checks the path, then looks among the registered clips,
 * then in the cache, and only then on disk, where LoadFile reads the file's header data and caches
 * the clip. LoadAll merges registered clips with the files below a folder and sends each file back
 * through Load, so both share one set of clip objects. The maps are used without a lock, so calls
 * must not overlap between threads.
 */
#include "platform/audio/clip_library.hpp"

#include <algorithm>

#include "platform/audio/audio_file.hpp"
#include "platform/engine/log.hpp"

namespace engine {
namespace {

// Lower-cases only the file's side, so "CARD.WAV" can match; entries of AudioFileExtensions() must
// be lower case and start with a dot, as extension() returns it.
bool HasAudioExtension(const std::filesystem::path& file) {
  const auto& extensions = AudioFileExtensions();
  std::string extension = file.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return std::find(extensions.begin(), extensions.end(), extension) != extensions.end();
}

std::string TrimSlashes(std::string_view path) {
  while (!path.empty() && path.back() == '/')
    path.remove_suffix(1);
  return std::string(path);
}

void LogRefused(std::string_view path) {
  Log::Warning("Resource path '" + std::string(path) +
               "' is refused: it must be relative to the assets folder and must not contain '..'");
}

}  // namespace

bool ClipLibrary::IsSafePath(std::string_view path) {
  const std::filesystem::path p{std::string(path)};
  if (p.is_absolute() || p.has_root_path() || (!path.empty() && path.front() == '/'))
    return false;
  // Compares whole path components: "a/../b" is refused, while a name such as "a..b" passes.
  for (const auto& part : p) {
    if (part == "..")
      return false;
  }
  return true;
}

void ClipLibrary::Register(std::string path, AudioClipPtr clip) {
  registered_[TrimSlashes(path)] = std::move(clip);
}

AudioClipPtr ClipLibrary::Load(std::string_view raw_path) {
  const std::string path = TrimSlashes(raw_path);
  // IsSafePath accepts the empty path for LoadAll, so a single load has to rule it out itself.
  if (path.empty() || !IsSafePath(path)) {
    LogRefused(raw_path);
    return nullptr;
  }
  // A path registered with a null clip also ends here, and so hides a file of that name.
  if (auto it = registered_.find(path); it != registered_.end())
    return it->second;
  if (auto it = cache_.find(path); it != cache_.end())
    return it->second;

  const std::filesystem::path base = assets_folder_ / path;
  // With an error code, is_regular_file answers false for a missing file instead of throwing.
  std::error_code error;
  if (HasAudioExtension(base) && std::filesystem::is_regular_file(base, error))
    return LoadFile(base, path);
  // Extensions are tried in table order, so when two files differ only by extension the earlier
  // entry wins.
  for (const std::string& extension : AudioFileExtensions()) {
    std::filesystem::path candidate = base;
    candidate += extension;
    if (std::filesystem::is_regular_file(candidate, error))
      return LoadFile(candidate, path);
  }
  return nullptr;
}

AudioClipPtr ClipLibrary::LoadFile(const std::filesystem::path& file, const std::string& path) {
  std::vector<uint8_t> bytes;
  std::string error;
  if (!ReadAudioFile(file, kMaxAudioFileBytes, bytes, error)) {
    Log::Warning("Audio resource '" + path + "' cannot be read: " + error);
    return nullptr;
  }
  const std::optional<AudioFileInfo> info = ProbeAudio(bytes);
  if (!info) {
    Log::Warning("Audio resource '" + path + "' is not a readable audio file");
    return nullptr;
  }
  AudioClipPtr clip = AudioClip::FromFile(file.stem().string(), file, info->length(),
                                          info->frequency, info->channels);
  // The key is the path as asked for, not the file found. Failures return before this, so a later
  // Load tries the disk again.
  cache_.emplace(path, clip);
  return clip;
}

std::vector<AudioClipPtr> ClipLibrary::LoadAll(std::string_view raw_folder) {
  const std::string folder = TrimSlashes(raw_folder);
  if (!IsSafePath(folder)) {
    LogRefused(raw_folder);
    return {};
  }
  // The added slash keeps "sounds" from matching "sounds2/card"; an empty prefix matches every
  // registered path.
  const std::string prefix = folder.empty() ? std::string() : folder + "/";
  std::map<std::string, AudioClipPtr> found;
  for (const auto& [path, clip] : registered_) {
    if (path.starts_with(prefix) && clip)
      found.emplace(path, clip);
  }
  const std::filesystem::path root = assets_folder_ / folder;
  std::error_code error;
  if (std::filesystem::is_directory(root, error)) {
    // A directory step that fails ends the walk, and the clips found so far are still returned.
    for (auto it = std::filesystem::recursive_directory_iterator(root, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
      if (!it->is_regular_file(error) || !HasAudioExtension(it->path()))
        continue;
      // For the folder "sounds", the file "sounds/card.wav" becomes "sounds/card", with forward
      // slashes on every platform, the form Load and the maps use as key.
      std::filesystem::path relative = it->path().lexically_relative(assets_folder_);
      relative.replace_extension();
      const std::string path = relative.generic_string();
      if (found.contains(path))
        continue;
      if (AudioClipPtr clip = Load(path))
        found.emplace(path, clip);
    }
  }
  std::vector<AudioClipPtr> clips;
  clips.reserve(found.size());
  for (auto& [path, clip] : found)
    clips.push_back(clip);
  return clips;
}

}  // namespace engine
