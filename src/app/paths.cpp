/*
 * Picks two folders for the desktop game. The data folder comes from environment variables alone,
 * while the assets folder is found by probing places relative to the running binary and, when
 * compiled in, the source tree. Nothing is created here.
 */
#include "app/paths.hpp"

#include <cstdlib>
#include <system_error>

namespace velmora {
namespace {

// Either marker is enough. The error_code overloads make an unreadable or absent folder answer
// false instead of throwing.
bool IsAssetsFolder(const std::filesystem::path& folder) {
  std::error_code error;
  return std::filesystem::is_directory(folder / "sprites", error) ||
         std::filesystem::is_regular_file(folder / "fonts.txt", error);
}

}  // namespace

std::filesystem::path DefaultDataFolder() {
  // A relative value is passed over, as if the variable were unset.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
    return std::filesystem::path(xdg) / "velmora";
  }
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
    return std::filesystem::path(home) / ".local" / "share" / "velmora";
  }
  std::error_code error;
  return std::filesystem::temp_directory_path(error) / "velmora";
}

std::filesystem::path FindAssetsFolder(const std::filesystem::path& requested) {
  if (!requested.empty()) {
    return requested;
  }
  std::error_code error;
  const std::filesystem::path binary = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    const std::filesystem::path installed =
        binary.parent_path().parent_path() / "share" / "velmora" / "assets";
    if (IsAssetsFolder(installed)) {
      return installed;
    }
  }
#ifdef VELMORA_SOURCE_ASSETS_DIR
  if (IsAssetsFolder(VELMORA_SOURCE_ASSETS_DIR)) {
    return VELMORA_SOURCE_ASSETS_DIR;
  }
#endif
  // The outcome of read_symlink is checked again because binary is meaningless when it failed.
  if (!error && IsAssetsFolder(binary.parent_path() / "assets")) {
    return binary.parent_path() / "assets";
  }
  return {};
}

}  // namespace velmora
