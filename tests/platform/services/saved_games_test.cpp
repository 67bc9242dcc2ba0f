/*
 * Drives the saved-game client against real files: open a slot by name, commit bytes to it, read
 * them back, delete it. The fixture turns each callback request into a plain return value by
 * making the call and then stepping the harness one frame, so a test reads top to bottom. The
 * metadata that an open hands back is what later commits, reads and deletes are given, and a
 * successful open needs a sign-in first. Scripted answers stand in for failures and for requests
 * that get no answer.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/atomic_file.hpp"
#include "platform/services/platform_services.hpp"
#include "platform/testing/harness.hpp"

namespace engine::services {
namespace {

using Status = SavedGameRequestStatus;

class SavedGamesTest : public ::testing::Test {
 protected:
  testing::Harness h;
  GameServices& plugin() { return h.services().game_services(); }
  SavedGameClient& saves() { return plugin().SavedGame(); }

  // Answers arrive on a later frame, so the step lets the sign-in finish before a test asks for
  // anything else. With `saved_games` false the sign-in still runs, but opens then end in
  // kInternalError.
  void SignIn(bool saved_games = true) {
    plugin().InitializeInstance({.saved_games_enabled = saved_games});
    plugin().Activate();
    plugin().Authenticate(SignInInteractivity::kCanPromptAlways, {});
    h.step();
  }

  // Empty when no answer came within one frame, which is how a test tells silence from a failure
  // status.
  std::optional<std::pair<Status, SavedGameMetadata>> Open(
      const std::string& name, DataSource source = DataSource::kReadCacheOrNetwork) {
    std::optional<std::pair<Status, SavedGameMetadata>> heard;
    saves().OpenWithAutomaticConflictResolution(
        name, source, ConflictResolutionStrategy::kUseLastKnownGood,
        [&](Status status, const SavedGameMetadata& game) { heard.emplace(status, game); });
    h.step();
    return heard;
  }

  Status Commit(const SavedGameMetadata& game, const std::string& text) {
    // A commit that is never answered returns this starting value, so silence cannot pass for a
    // success.
    Status heard = Status::kTimeoutError;
    saves().CommitUpdate(game, {}, std::vector<uint8_t>(text.begin(), text.end()),
                         [&](Status status, const SavedGameMetadata&) { heard = status; });
    h.step();
    return heard;
  }

  // Turns the bytes into a string so they compare directly with the committed text; empty when no
  // answer came.
  std::optional<std::pair<Status, std::string>> Read(const SavedGameMetadata& game) {
    std::optional<std::pair<Status, std::string>> heard;
    saves().ReadBinaryData(game, [&](Status status, const std::vector<uint8_t>& data) {
      heard.emplace(status, std::string(data.begin(), data.end()));
    });
    h.step();
    return heard;
  }
};

TEST_F(SavedGamesTest, BytesGoRoundTripUnderAHexNamedFile) {
  SignIn();
  auto opened = Open("PlayerData");
  ASSERT_TRUE(opened && opened->first == Status::kSuccess);
  EXPECT_EQ(Commit(opened->second, "첫 저장 {\"myMoney\":900}"), Status::kSuccess);
  // The file name is the slot name with two hex digits per byte: P is 50, l is 6c, and so on to
  // the last a, 61.
  const auto file = saves().folder() / "506c6179657244617461.save";
  EXPECT_EQ(ReadWholeFile(file), "첫 저장 {\"myMoney\":900}");

  // A second harness on the same data folder plays the part of a later run, which has to find the
  // bytes through the files.
  testing::Harness next({.data_dir = h.data_dir()});
  GameServices& plugin = next.services().game_services();
  plugin.InitializeInstance({.saved_games_enabled = true});
  plugin.Activate();
  plugin.Authenticate(SignInInteractivity::kCanPromptAlways, {});
  next.step();
  std::optional<std::string> read;
  plugin.SavedGame().OpenWithAutomaticConflictResolution(
      "PlayerData", DataSource::kReadCacheOrNetwork, ConflictResolutionStrategy::kUseLastKnownGood,
      [&](Status, const SavedGameMetadata& game) {
        plugin.SavedGame().ReadBinaryData(game, [&](Status, const std::vector<uint8_t>& data) {
          read = std::string(data.begin(), data.end());
        });
      });
  // Two frames: the first answers the open, and the read started inside that answer is answered in
  // the second.
  next.step(2);
  EXPECT_EQ(read, "첫 저장 {\"myMoney\":900}");
}

TEST_F(SavedGamesTest, ANeverCommittedSaveReadsAsNoBytes) {
  SignIn();
  auto opened = Open("new slot");
  ASSERT_TRUE(opened);
  EXPECT_EQ(Read(opened->second), std::make_pair(Status::kSuccess, std::string()));
  EXPECT_EQ(Commit(opened->second, ""), Status::kSuccess);
  // An empty commit still creates the file. ReadWholeFile gives an empty string here, which is not
  // the same as giving nothing for a missing file.
  EXPECT_EQ(ReadWholeFile(saves().FileOf("new slot")), "");
}

TEST_F(SavedGamesTest, OpensFailWithTheirStatus) {
  struct Case {
    const char* name;
    bool sign_in;
    bool saved_games;
    std::string save_name;
    DataSource source;
    bool online;
    Status status;
  };
  // Each row departs from a working open in one respect, so the status can only come from that.
  const std::vector<Case> cases = {
      {"not signed in", false, true, "a", DataSource::kReadCacheOrNetwork, true,
       Status::kAuthenticationError},
      {"saved games off", true, false, "a", DataSource::kReadCacheOrNetwork, true,
       Status::kInternalError},
      {"empty name", true, true, "", DataSource::kReadCacheOrNetwork, true, Status::kBadInputError},
      {"long name", true, true, std::string(101, 'x'), DataSource::kReadCacheOrNetwork, true,
       Status::kBadInputError},
      {"network only, offline", true, true, "a", DataSource::kReadNetworkOnly, false,
       Status::kTimeoutError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts each row signed out, or the sign-in of an earlier row would carry over.
    plugin().SignOut();
    if (c.sign_in)
      SignIn(c.saved_games);
    // Set after the sign-in, so in the offline row only the open meets the lost connection.
    h.set_reachability(c.online ? NetworkReachability::kViaLocalAreaNetwork
                                : NetworkReachability::kNotReachable);
    auto opened = Open(c.save_name, c.source);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->first, c.status);
    EXPECT_FALSE(opened->second.is_open);
  }
}

TEST_F(SavedGamesTest, ScriptedAnswersFailOrNeverCome) {
  SignIn();
  // A scripted answer serves one request: this open stays silent and the next one succeeds as
  // usual.
  saves().open_script().Then({SavedGameClient::Answer::Kind::kNever});
  EXPECT_FALSE(Open("a").has_value());
  auto opened = Open("a");
  ASSERT_TRUE(opened);
  saves().commit_script().Then({SavedGameClient::Answer::Kind::kFailure, Status::kTimeoutError});
  EXPECT_EQ(Commit(opened->second, "x"), Status::kTimeoutError);
  EXPECT_FALSE(std::filesystem::exists(saves().FileOf("a")));
  saves().read_script().Then({SavedGameClient::Answer::Kind::kFailure, Status::kInternalError});
  EXPECT_EQ(Read(opened->second)->first, Status::kInternalError);
  // The log counts requests, not answers, so the open that was never answered is in it too.
  EXPECT_EQ(saves().requests().Calls(),
            (std::vector<std::string>{"Open", "Open", "Commit", "Read"}));
}

TEST_F(SavedGamesTest, DeleteRemovesTheFile) {
  SignIn();
  auto opened = Open("gone");
  Commit(opened->second, "x");
  opened = Open("gone");
  saves().Delete(opened->second);
  // There is no step before this check: the file has to be gone when Delete returns.
  EXPECT_FALSE(std::filesystem::exists(saves().FileOf("gone")));
}

}  // namespace
}  // namespace engine::services
