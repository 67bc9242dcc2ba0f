/*
 * Holds an exclusive flock on one file in the data folder for the lifetime of the lock object.
 * While it is held the descriptor stays open and the file carries the holder's process id, which a
 * second copy reads back to name the holder in its message.
 */
#include "app/data_folder_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace velmora {
namespace {

constexpr const char* kLockFileName = "velmora.lock";

// The holder's process id, as it wrote it into the lock file ("" when unreadable).
std::string HolderOf(int fd) {
  char text[32] = {};
  const ssize_t length = pread(fd, text, sizeof text - 1, 0);
  if (length <= 0) {
    return {};
  }
  std::string holder(text, size_t(length));
  while (!holder.empty() && (holder.back() == '\n' || holder.back() == ' ')) {
    holder.pop_back();
  }
  // Text other than digits counts as unreadable: "4321\n" is trimmed to "4321" and returned, "43x"
  // gives "".
  return holder.find_first_not_of("0123456789") == std::string::npos ? holder : std::string();
}

void WriteHolder(int fd) {
  const std::string text = std::to_string(getpid()) + "\n";
  // Emptied first, since "87\n" written over "12345\n" would leave "87\n45\n".
  if (ftruncate(fd, 0) == 0) {
    [[maybe_unused]] const ssize_t written = pwrite(fd, text.data(), text.size(), 0);
  }
}

}  // namespace

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
  const std::filesystem::path file = folder / kLockFileName;
  // No O_TRUNC: a copy that fails to get the lock must leave the holder's id in place.
  fd_ = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    message_ = "The data folder " + folder.string() + " cannot be locked (" + std::strerror(errno) +
               "); another copy of the game could write there too";
    return;
  }
  if (flock(fd_, LOCK_EX | LOCK_NB) == 0) {
    state_ = State::kHeld;
    WriteHolder(fd_);
    return;
  }
  // Copied before later calls can change errno.
  const int error = errno;
  if (error == EWOULDBLOCK) {
    state_ = State::kInUse;
    const std::string holder = HolderOf(fd_);
    message_ = "Another copy of the game" + (holder.empty() ? "" : " (process " + holder + ")") +
               " is already using the data folder " + folder.string() +
               ". Close it first, or start this one with --data-dir and another folder.";
  } else {
    message_ = "The data folder " + folder.string() + " cannot be locked (" + std::strerror(error) +
               "); another copy of the game could write there too";
  }
  close(fd_);
  fd_ = -1;
}

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) {
    close(fd_);  // drops the lock
  }
}

}  // namespace velmora
