// Resources by name: sprites, sounds, fonts and texts, cached so the same name gives the same
// handle. A name that is not known gives null.
//
// The catalog of known names comes from two places:
// - files under the assets folder (which may not exist): assets/sprites/**.png,
//   assets/sounds/** (.wav, .ogg, .flac), assets/fonts/** (.ttf, .otf) plus the font files
//   listed in assets/fonts.txt, and assets/text/** (.txt, .json). Each is known by its path
//   below its kind's folder without the extension ("cards/rH-1") and, when no other file
//   claims it first, by its bare file name ("rH-1");
// - explicit registrations, so that headless runs need no files. A registration wins over a
//   file of the same name.
// Requests may add the extension ("rH-1.png") or the kind's folder ("sprites/cards/rH-1").
// Names are paths inside the assets folder: absolute paths, ".." and backslashes are refused
// (null and one log line). Headless handles carry no file and no pixels.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.hpp"

namespace engine {

enum class ResourceKind { kSprite, kSound, kFont, kText };

class Sprite {
 public:
  explicit Sprite(std::string name, std::filesystem::path file = {},
                  std::optional<Vec2> pixel_size = std::nullopt)
      : name_(std::move(name)), file_(std::move(file)), pixel_size_(pixel_size) {}
  // The bare name ("rH-1"), as the game compares it.
  const std::string& name() const { return name_; }
  // The image file for renderers; empty for a headless handle.
  const std::filesystem::path& file() const { return file_; }
  bool has_file() const { return !file_.empty(); }
  // Width and height in pixels when the file's header told them.
  std::optional<Vec2> pixel_size() const { return pixel_size_; }

 private:
  std::string name_;
  std::filesystem::path file_;
  std::optional<Vec2> pixel_size_;
};

class TextAsset {
 public:
  TextAsset(std::string name, std::string text) : name_(std::move(name)), text_(std::move(text)) {}
  const std::string& name() const { return name_; }
  const std::string& text() const { return text_; }

 private:
  std::string name_;
  std::string text_;
};

class Resources {
 public:
  // Without a folder: the running engine's assets folder, if an engine is being built or runs.
  Resources();
  explicit Resources(std::filesystem::path assets_folder);

  const std::filesystem::path& assets_folder() const { return assets_folder_; }
  // Switches to another assets folder and scans it; registrations stay.
  void set_assets_folder(std::filesystem::path folder);
  // Scans the assets folder again (files added or removed since).
  void Rescan();

  // Makes a name known; `file` is relative to the assets folder unless absolute, or empty for
  // a handle without a file. Registering a name again replaces it (its cached handle too).
  void Register(ResourceKind kind, std::string name, std::filesystem::path file = {});

  // Whether the name is known (refused names are not, with their log line).
  bool Has(ResourceKind kind, std::string_view name) const;
  // The file behind a known name: an empty path when it was registered without one; nothing
  // when the name is unknown or refused.
  std::optional<std::filesystem::path> Resolve(ResourceKind kind, std::string_view name) const;
  // Every known name in a folder and its subfolders, in name order ("" for all), by their
  // paths below the kind's folder ("music/theme").
  std::vector<std::string> NamesIn(ResourceKind kind, std::string_view folder) const;

  // Cached: the same resource gives the same handle, by whichever of its names it is asked.
  std::shared_ptr<Sprite> LoadSprite(std::string_view name);
  // The text of a text asset (empty for one registered without a file).
  std::shared_ptr<TextAsset> LoadText(std::string_view name);
  // Forgets a cached handle; holders keep theirs, the next load makes a new one.
  void Unload(ResourceKind kind, std::string_view name);
  void UnloadAll();

 private:
  struct Entry {
    std::filesystem::path file;  // as found or registered
  };
  struct Catalog {
    std::map<std::string, Entry, std::less<>> scanned;
    std::map<std::string, Entry, std::less<>> registered;
    std::map<std::string, std::string, std::less<>> bare_names;  // bare name -> full name
    bool bare_names_stale = true;
  };

  static constexpr int kKindCount = 4;
  Catalog& catalog(ResourceKind kind) { return catalogs_[static_cast<int>(kind)]; }
  const Catalog& catalog(ResourceKind kind) const { return catalogs_[static_cast<int>(kind)]; }

  void ScanLocked();
  // The full name a request stands for, or nothing; logs refused names.
  std::optional<std::string> FindLocked(ResourceKind kind, std::string_view name) const;
  const Entry* EntryLocked(ResourceKind kind, std::string_view full_name) const;
  std::filesystem::path FileOf(const Entry& entry) const;
  void RebuildBareNames(ResourceKind kind) const;

  mutable std::mutex mutex_;
  std::filesystem::path assets_folder_;
  mutable Catalog catalogs_[kKindCount];
  std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites_;
  std::map<std::string, std::shared_ptr<TextAsset>, std::less<>> texts_;
};

}  // namespace engine
