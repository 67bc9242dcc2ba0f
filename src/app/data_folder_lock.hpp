// Keeps a second copy of the game off a data folder in use: two copies saving to one store
// would silently overwrite each other's progress. The lock is an flock on a file in the folder,
// so the system drops it when the holder exits, however it exits.
#pragma once

#include <filesystem>
#include <string>

namespace velmora {

class DataFolderLock {
 public:
  enum class State {
    kHeld,         // this copy holds the folder
    kInUse,        // another copy holds it
    kUnavailable,  // no lock can be taken here (read-only folder, no locks on its file system)
  };

  explicit DataFolderLock(const std::filesystem::path& folder);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  State state() const { return state_; }
  // What a player is told when the lock is not held.
  const std::string& message() const { return message_; }

 private:
  int fd_ = -1;
  State state_ = State::kUnavailable;
  std::string message_;
};

}  // namespace velmora
