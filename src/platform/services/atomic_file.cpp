/*
 * Replaces, reads and appends to files through POSIX calls and streams, reporting failure by
 * return value with an optional error text. Replacement runs in a fixed order: write the temporary
 * file, fsync it, close it, rename it over the target, then sync the folder. A failure before the
 * rename succeeds removes the temporary file and leaves the target untouched.
 */
#include "platform/services/atomic_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace engine::services {
namespace {

// Reads errno, so it must run before a cleanup call such as close or unlink can overwrite it. It
// returns false so that callers can return its result directly.
bool Fail(std::string* error, std::string what) {
  if (error != nullptr)
    *error = std::move(what) + ": " + std::strerror(errno);
  return false;
}

// write may take fewer bytes than asked: if 4 of 10 are taken, the loop goes on with the other 6.
// A call interrupted by a signal is repeated.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR)
        continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// The rename itself is durable only once the folder's entry is on the disk.
void SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         std::string* error) {
  // One fixed temporary name: a killed write leaves at most one, replaced by the next write.
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0)
    return Fail(error, "cannot create " + temporary.string());
  // The data must reach the disk before the rename, or a crash could leave the new name on
  // incomplete content.
  if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) {
    Fail(error, "cannot write " + temporary.string());
    ::close(fd);
    ::unlink(temporary.c_str());
    return false;
  }
  // close can still report a write error, so the rename waits for its result.
  if (::close(fd) != 0) {
    Fail(error, "cannot write " + temporary.string());
    ::unlink(temporary.c_str());
    return false;
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    Fail(error, "cannot replace " + path.string());
    ::unlink(temporary.c_str());
    return false;
  }
  SyncFolder(path.parent_path());
  return true;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::string* error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    Fail(error, "cannot open " + path.string());
    return std::nullopt;
  }
  std::ostringstream content;
  // An empty file sets failbit on content, not on file, so the caller gets an empty string rather
  // than nothing.
  content << file.rdbuf();
  if (file.bad()) {
    Fail(error, "cannot read " + path.string());
    return std::nullopt;
  }
  return std::move(content).str();
}

bool AppendLine(const std::filesystem::path& path, std::string_view line, std::string* error) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0)
    return Fail(error, "cannot open " + path.string());
  // Text and newline share one buffer so that they can go out in one write call.
  std::string text(line);
  text += '\n';
  const bool written = WriteAll(fd, text);
  if (!written)
    Fail(error, "cannot append to " + path.string());
  ::close(fd);
  return written;
}

}  // namespace engine::services
