// For tests that start the desktop game as a process: where its binary is, programs on PATH,
// and quoting for the shell.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

namespace velmora::test_support {

// The folder of the running test binary (the build tree).
inline std::filesystem::path ExecutableFolder() {
  std::error_code error;
  return std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
}

// $VELMORA_BINARY, else the velmora binary beside the test's.
inline std::filesystem::path GameBinary() {
  if (const char* given = std::getenv("VELMORA_BINARY")) {
    return given;
  }
  return ExecutableFolder() / "velmora";
}

inline std::optional<std::filesystem::path> FindOnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::stringstream folders(path ? path : "");
  for (std::string folder; std::getline(folders, folder, ':');) {
    const std::filesystem::path candidate = std::filesystem::path(folder) / program;
    if (access(candidate.c_str(), X_OK) == 0) {
      return candidate;
    }
  }
  return std::nullopt;
}

// `text` in single quotes for sh.
inline std::string Quote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) {
    quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  }
  return quoted + "'";
}

}  // namespace velmora::test_support
