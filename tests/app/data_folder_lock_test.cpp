// One copy of the game per data folder: the lock is held until its holder lets go, a second
// taker is told who holds it, and a folder where no lock can be taken is reported as such.
#include "app/data_folder_lock.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

namespace velmora {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using State = DataFolderLock::State;

class DataFolderLockTest : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(folder_); }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  fs::path folder_ = fs::temp_directory_path() / ("velmora-lock-test-" + std::to_string(getpid()));
};

TEST_F(DataFolderLockTest, ASecondTakerIsRefusedUntilTheFirstLetsGo) {
  auto first = std::make_unique<DataFolderLock>(folder_);
  ASSERT_EQ(first->state(), State::kHeld) << first->message();

  const DataFolderLock second(folder_);
  EXPECT_EQ(second.state(), State::kInUse);
  EXPECT_THAT(second.message(), HasSubstr("already using the data folder " + folder_.string()));
  EXPECT_THAT(second.message(), HasSubstr("process " + std::to_string(getpid())));

  first.reset();
  const DataFolderLock third(folder_);
  EXPECT_EQ(third.state(), State::kHeld) << third.message();
}

TEST_F(DataFolderLockTest, AFolderWithoutALockFileIsUnavailableNotInUse) {
  const DataFolderLock lock(folder_ / "missing" / "deeper");
  EXPECT_EQ(lock.state(), State::kUnavailable);
  EXPECT_THAT(lock.message(), HasSubstr("cannot be locked"));
}

}  // namespace
}  // namespace velmora
