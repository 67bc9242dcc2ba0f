/*
 * Builds a catalog of names for each resource kind from a folder scan and from registrations, then
 * turns requested names into files and cached handles. A request takes the mutex and goes through
 * FindLocked, whose full name is the key for both the catalog and the caches. The mutex is not
 * recursive, so the Locked helpers rely on the caller and do not lock it themselves. Scans and
 * registrations only mark the bare names stale; the next lookup rebuilds them.
 */
#include "platform/engine/resources.hpp"

#include <array>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"

namespace engine {
namespace {

struct KindInfo {
  std::string_view folder;
  std::vector<std::string_view> extensions;
};

const KindInfo& InfoOf(ResourceKind kind) {
  // The rows must stand in the order of the ResourceKind values, because the kind is used as the
  // index. A new kind needs a row here and a larger kKindCount.
  static const std::array<KindInfo, 4> kInfo{{
      {"sprites", {".png"}},
      {"sounds", {".wav", ".ogg", ".flac"}},
      {"fonts", {".ttf", ".otf"}},
      {"text", {".txt", ".json"}},
  }};
  return kInfo[static_cast<size_t>(kind)];
}

// Changes ASCII letters only, whatever the locale.
char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
  if (text.size() < suffix.size())
    return false;
  const std::string_view tail = text.substr(text.size() - suffix.size());
  for (size_t i = 0; i < suffix.size(); ++i) {
    if (Lower(tail[i]) != Lower(suffix[i]))
      return false;
  }
  return true;
}

// The name without a known extension of its kind, or nothing when it has none.
std::optional<std::string> WithoutExtension(std::string_view name, ResourceKind kind) {
  for (std::string_view extension : InfoOf(kind).extensions) {
    if (!EndsWithNoCase(name, extension))
      continue;
    const std::string_view stem = name.substr(0, name.size() - extension.size());
    // A file such as "cards/.png" has nothing left to be known by, so it gets no name.
    if (stem.empty() || stem.back() == '/')
      return std::nullopt;
    return std::string(stem);
  }
  return std::nullopt;
}

// A name as a clean relative path ("a/b"), or nothing when it points outside the assets
// folder or is not a path at all.
std::optional<std::string> Normalize(std::string_view name) {
  if (name.empty() || name.find('\\') != std::string_view::npos || name.front() == '/') {
    return std::nullopt;
  }
  if (name.size() >= 2 && name[1] == ':')
    return std::nullopt;  // a drive letter
  std::string out;
  size_t start = 0;
  // The bound is inclusive so that start can step past the end after the last part. Empty and "."
  // parts drop out: "./a//b/" becomes "a/b".
  while (start <= name.size()) {
    size_t slash = name.find('/', start);
    if (slash == std::string_view::npos)
      slash = name.size();
    const std::string_view part = name.substr(start, slash - start);
    start = slash + 1;
    if (part.empty() || part == ".")
      continue;
    // Refused wherever it stands, even in "a/../b", which would stay inside the folder.
    if (part == "..")
      return std::nullopt;
    if (!out.empty())
      out += '/';
    out += part;
  }
  if (out.empty())
    return std::nullopt;
  return out;
}

void LogRefused(std::string_view name) {
  Log::Warning("Resources: refused the name '" + std::string(name) +
               "': names are paths inside the assets folder (no absolute path, '..' or '\\').");
}

std::string BareName(std::string_view full_name) {
  const size_t slash = full_name.rfind('/');
  return std::string(slash == std::string_view::npos ? full_name : full_name.substr(slash + 1));
}

// Width and height from a PNG file's header; nothing for anything else.
std::optional<Vec2> ReadPngSize(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  // 24 bytes reach just past the size: 8 of signature, 4 of chunk length, 4 of chunk type, then
  // width at 16 and height at 20. A shorter or unreadable file gives nothing.
  std::array<unsigned char, 24> header{};
  if (!in.read(reinterpret_cast<char*>(header.data()), header.size()))
    return std::nullopt;
  static constexpr std::array<unsigned char, 8> kSignature{0x89, 'P',  'N',  'G',
                                                           '\r', '\n', 0x1a, '\n'};
  for (size_t i = 0; i < kSignature.size(); ++i) {
    if (header[i] != kSignature[i])
      return std::nullopt;
  }
  if (header[12] != 'I' || header[13] != 'H' || header[14] != 'D' || header[15] != 'R') {
    return std::nullopt;
  }
  // PNG stores numbers with the high byte first: 0, 0, 1, 2 is 258. The casts come before the
  // shifts so that a high top byte does not overflow a signed int.
  auto big_endian = [&](size_t at) {
    return (uint32_t(header[at]) << 24) | (uint32_t(header[at + 1]) << 16) |
           (uint32_t(header[at + 2]) << 8) | uint32_t(header[at + 3]);
  };
  return Vec2{static_cast<float>(big_endian(16)), static_cast<float>(big_endian(20))};
}

// Also removes the "\r" that getline leaves on lines with Windows endings.
std::string Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos)
    return {};
  const size_t last = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(first, last - first + 1));
}

}  // namespace

Resources::Resources() {
  // Built by the engine, which knows its folder before it makes its subsystems.
  if (Engine* running = Engine::current()) {
    // The constructors scan without the lock, as no other thread can know the object yet. With no
    // engine the folder stays empty and only registrations fill the catalog.
    assets_folder_ = running->assets_folder();
    ScanLocked();
  }
}

Resources::Resources(std::filesystem::path assets_folder)
    : assets_folder_(std::move(assets_folder)) {
  ScanLocked();
}

void Resources::set_assets_folder(std::filesystem::path folder) {
  std::lock_guard lock(mutex_);
  assets_folder_ = std::move(folder);
  // Cached handles may carry paths or text from the old folder, so they are dropped; those already
  // handed out live on with their holders.
  sprites_.clear();
  texts_.clear();
  ScanLocked();
}

void Resources::Rescan() {
  std::lock_guard lock(mutex_);
  sprites_.clear();
  texts_.clear();
  ScanLocked();
}

// Refills the scanned names only; registered ones are left alone. The bare names are marked stale
// before the early returns, since emptying a catalog changes them as well.
void Resources::ScanLocked() {
  for (Catalog& each : catalogs_) {
    each.scanned.clear();
    each.bare_names_stale = true;
  }
  if (assets_folder_.empty())
    return;
  // Passing an error code keeps these file system calls from throwing when a folder is missing or
  // unreadable.
  std::error_code error;
  if (!std::filesystem::is_directory(assets_folder_, error)) {
    Log::Info("Resources: no assets folder at " + assets_folder_.string() +
              "; only registered names are known.");
    return;
  }
  for (int index = 0; index < kKindCount; ++index) {
    const auto kind = static_cast<ResourceKind>(index);
    const std::filesystem::path root = assets_folder_ / InfoOf(kind).folder;
    if (!std::filesystem::is_directory(root, error))
      continue;
    const auto options = std::filesystem::directory_options::skip_permission_denied;
    std::filesystem::recursive_directory_iterator it(root, options, error);
    // A failed increment sets the error and ends the walk.
    for (; !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
      if (!it->is_regular_file(error))
        continue;
      // Lexical: the iterator's paths all lie under `root` (a canonical relative() costs a
      // handful of system calls per file).
      const std::string relative = it->path().lexically_relative(root).generic_string();
      const std::optional<std::string> name = WithoutExtension(relative, kind);
      if (name)
        catalogs_[index].scanned[*name] = Entry{it->path()};
    }
    // Names found before the failure stay, and the remaining kinds are still scanned.
    if (error) {
      Log::Warning("Resources: could not read all of " + root.string() + ": " + error.message());
      error.clear();
    }
  }
  // Fonts may also live outside the folder (system fonts), listed one path a line.
  std::ifstream list(assets_folder_ / "fonts.txt");
  std::string line;
  // If the list does not exist, the first getline fails and the loop is skipped.
  while (std::getline(list, line)) {
    const std::string text = Trimmed(line);
    if (text.empty() || text.front() == '#')
      continue;
    std::filesystem::path file(text);
    if (file.is_relative())
      file = assets_folder_ / file;
    // Listed files that are not there are passed over silently, so one list can name fonts that
    // only some machines have.
    if (!std::filesystem::is_regular_file(file, error))
      continue;
    // try_emplace keeps the first claim: a font from the folder, or from an earlier line, stays
    // when a later line has the same stem.
    catalog(ResourceKind::kFont).scanned.try_emplace(file.stem().string(), Entry{file});
  }
}

void Resources::Register(ResourceKind kind, std::string name, std::filesystem::path file) {
  std::lock_guard lock(mutex_);
  // Normalizing makes "./a" and "a" the same key. An extension is not removed here, so it stays
  // part of the registered name.
  const std::optional<std::string> full = Normalize(name);
  if (!full) {
    LogRefused(name);
    return;
  }
  Catalog& entries = catalog(kind);
  entries.registered[*full] = Entry{std::move(file)};
  entries.bare_names_stale = true;
  // A handle cached under this name may point to the previous file; dropping it makes the next
  // load use the new one.
  if (kind == ResourceKind::kSprite)
    sprites_.erase(*full);
  if (kind == ResourceKind::kText)
    texts_.erase(*full);
}

// Runs from const lookups, which is why the catalogs are mutable. The maps are sorted, so with
// files "a/x" and "b/x" the bare name "x" stands for "a/x".
void Resources::RebuildBareNames(ResourceKind kind) const {
  Catalog& entries = catalogs_[static_cast<int>(kind)];
  auto& names = entries.bare_names;
  names.clear();
  // Registrations first, then files, each in name order: the first claim of a bare name wins.
  for (const auto& [full, entry] : entries.registered)
    names.try_emplace(BareName(full), full);
  for (const auto& [full, entry] : entries.scanned)
    names.try_emplace(BareName(full), full);
  entries.bare_names_stale = false;
}

// Looks at registrations first, which is how they hide files of the same name. The pointer leads
// into the map, so use it only while the lock is held.
const Resources::Entry* Resources::EntryLocked(ResourceKind kind,
                                               std::string_view full_name) const {
  const Catalog& entries = catalog(kind);
  if (auto it = entries.registered.find(full_name); it != entries.registered.end())
    return &it->second;
  if (auto it = entries.scanned.find(full_name); it != entries.scanned.end())
    return &it->second;
  return nullptr;
}

// A name returned from here has an entry for as long as the lock is held, so callers dereference
// EntryLocked without a null check.
std::optional<std::string> Resources::FindLocked(ResourceKind kind, std::string_view name) const {
  const std::optional<std::string> normalized = Normalize(name);
  if (!normalized) {
    LogRefused(name);
    return std::nullopt;
  }
  const Catalog& entries = catalog(kind);
  if (entries.bare_names_stale)
    RebuildBareNames(kind);

  // Candidates run from the most literal to the most reduced. The sprite request
  // "sprites/cards/rH-1.png" also tries "cards/rH-1.png", "sprites/cards/rH-1" and "cards/rH-1",
  // in that order.
  std::vector<std::string> candidates{*normalized};
  const std::string folder_prefix = std::string(InfoOf(kind).folder) + "/";
  if (normalized->starts_with(folder_prefix))
    candidates.push_back(normalized->substr(folder_prefix.size()));
  // The count is taken before the loop because the loop appends to the same vector; stems added
  // here are not stripped again.
  for (size_t i = 0, count = candidates.size(); i < count; ++i) {
    if (auto stem = WithoutExtension(candidates[i], kind))
      candidates.push_back(*stem);
  }
  // All candidates are tried as full names before any bare name, so an exact path wins over a file
  // elsewhere that shares its last part.
  for (const std::string& candidate : candidates) {
    if (EntryLocked(kind, candidate) != nullptr)
      return candidate;
  }
  for (const std::string& candidate : candidates) {
    // A request with a folder has to match that path: "chips/rH-1" does not fall back to
    // "cards/rH-1".
    if (candidate.find('/') != std::string::npos)
      continue;
    if (auto it = entries.bare_names.find(candidate); it != entries.bare_names.end())
      return it->second;
  }
  return std::nullopt;
}

std::filesystem::path Resources::FileOf(const Entry& entry) const {
  // An empty path means a handle without a file and must stay empty; joining it would yield the
  // assets folder itself.
  if (entry.file.empty() || entry.file.is_absolute())
    return entry.file;
  return assets_folder_ / entry.file;
}

bool Resources::Has(ResourceKind kind, std::string_view name) const {
  std::lock_guard lock(mutex_);
  return FindLocked(kind, name).has_value();
}

std::optional<std::filesystem::path> Resources::Resolve(ResourceKind kind,
                                                        std::string_view name) const {
  std::lock_guard lock(mutex_);
  const std::optional<std::string> full = FindLocked(kind, name);
  if (!full)
    return std::nullopt;
  return FileOf(*EntryLocked(kind, *full));
}

std::vector<std::string> Resources::NamesIn(ResourceKind kind, std::string_view folder) const {
  std::lock_guard lock(mutex_);
  std::string prefix;
  if (!folder.empty() && folder != "." && folder != "/") {
    std::optional<std::string> normalized = Normalize(folder);
    if (!normalized) {
      LogRefused(folder);
      return {};
    }
    // The closing slash keeps the folder "music" from matching "musical/theme".
    prefix = *normalized + "/";
  }
  auto collect = [&](const std::string& wanted) {
    // The set lists a name once when it is both registered and scanned, and keeps the two sources
    // in one order.
    std::set<std::string> names;
    const Catalog& entries = catalog(kind);
    for (const auto* map : {&entries.registered, &entries.scanned}) {
      for (const auto& [full, entry] : *map) {
        if (full.starts_with(wanted))
          names.insert(full);
      }
    }
    return std::vector<std::string>(names.begin(), names.end());
  };
  std::vector<std::string> names = collect(prefix);
  // "sounds/music" means the same folder as "music".
  const std::string folder_prefix = std::string(InfoOf(kind).folder) + "/";
  // Tried only when nothing matched, so a real subfolder with the kind's name goes first. For
  // sounds, "sounds" then leaves an empty prefix, which matches every name.
  if (names.empty() && prefix.starts_with(folder_prefix))
    names = collect(prefix.substr(folder_prefix.size()));
  return names;
}

// The lock is held from lookup to caching, so two threads asking at once get the same handle.
std::shared_ptr<Sprite> Resources::LoadSprite(std::string_view name) {
  std::lock_guard lock(mutex_);
  const std::optional<std::string> full = FindLocked(ResourceKind::kSprite, name);
  if (!full)
    return nullptr;
  // The key is the full name, so "rH-1" and "cards/rH-1.png" share one handle when they stand for
  // the same entry.
  if (auto it = sprites_.find(*full); it != sprites_.end())
    return it->second;
  const std::filesystem::path file = FileOf(*EntryLocked(ResourceKind::kSprite, *full));
  // Stays unset when the file is missing or is not a PNG; the sprite is made and cached all the
  // same.
  std::optional<Vec2> size;
  if (!file.empty())
    size = ReadPngSize(file);
  auto sprite = std::make_shared<Sprite>(BareName(*full), file, size);
  sprites_.emplace(*full, sprite);
  return sprite;
}

std::shared_ptr<TextAsset> Resources::LoadText(std::string_view name) {
  std::lock_guard lock(mutex_);
  const std::optional<std::string> full = FindLocked(ResourceKind::kText, name);
  if (!full)
    return nullptr;
  if (auto it = texts_.find(*full); it != texts_.end())
    return it->second;
  const std::filesystem::path file = FileOf(*EntryLocked(ResourceKind::kText, *full));
  std::string text;
  if (!file.empty()) {
    // Binary mode keeps the line endings as they are in the file.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
      Log::Warning("Resources: could not read the text asset '" + *full + "' at " + file.string());
      // The failure is not cached, so a later load tries the file again.
      return nullptr;
    }
    std::ostringstream content;
    content << in.rdbuf();
    text = content.str();
  }
  auto asset = std::make_shared<TextAsset>(BareName(*full), std::move(text));
  texts_.emplace(*full, asset);
  return asset;
}

// Any accepted form of the name works, since it is resolved first. Sounds and fonts have no cache
// here, so for them nothing is dropped.
void Resources::Unload(ResourceKind kind, std::string_view name) {
  std::lock_guard lock(mutex_);
  const std::optional<std::string> full = FindLocked(kind, name);
  if (!full)
    return;
  if (kind == ResourceKind::kSprite)
    sprites_.erase(*full);
  if (kind == ResourceKind::kText)
    texts_.erase(*full);
}

// Only the caches are emptied; the catalog stays, so every name can be loaded again without a
// scan.
void Resources::UnloadAll() {
  std::lock_guard lock(mutex_);
  sprites_.clear();
  texts_.clear();
}

}  // namespace engine
