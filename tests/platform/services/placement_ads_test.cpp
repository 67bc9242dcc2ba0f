/*
 * Takes placement ads through their life: initialise the SDK, load a placement, show it. Each
 * stage depends on the one before and answers its listener during a harness step. The listeners
 * turn their answers into lines of text in one shared list, so a test compares both the order and
 * the content of what was heard. Outcomes can be scripted per stage; an unscripted show opens an
 * overlay that the test has to close.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/platform_services.hpp"
#include "platform/testing/harness.hpp"

namespace engine::services {
namespace {

using Init = PlacementAds::InitializeOutcome;
using Load = PlacementAds::LoadOutcome;
using Show = PlacementAds::ShowOutcome;

// What the listeners heard, one line each.
class PlacementAdsTest : public ::testing::Test {
 protected:
  testing::Harness h;
  // Callbacks append here in the order they arrive. Tests that loop over cases clear it between
  // rounds.
  std::vector<std::string> heard;
  PlacementAds& ads() { return h.services().placement_ads(); }

  // The listeners capture this, so they may only be called while the fixture lives.
  InitializationListener InitListener() {
    return {[this] { heard.push_back("complete"); },
            [this](PlacementInitializationError e, const std::string& m) {
              heard.push_back("init failed " + std::string(ToString(e)) + " " + m);
            }};
  }
  LoadListener Loader() {
    return {[this](const std::string& id) { heard.push_back("loaded " + id); },
            [this](const std::string& id, PlacementLoadError e, const std::string&) {
              heard.push_back("load failed " + id + " " + std::string(ToString(e)));
            }};
  }
  ShowListener Shower() {
    ShowListener listener;
    listener.failed = [this](const std::string& id, PlacementShowError e, const std::string&) {
      heard.push_back("show failed " + id + " " + std::string(ToString(e)));
    };
    listener.started = [this](const std::string& id) { heard.push_back("started " + id); };
    listener.completed = [this](const std::string& id, ShowCompletionState s) {
      heard.push_back("completed " + id + " " + std::string(ToString(s)));
    };
    return listener;
  }
  // Starts the SDK, or loads a placement, keeping what was heard before.
  void Started() {
    ads().Initialize("game", true, InitListener());
    h.step();
    // Removes only the success line, so a failed start stays in the list and upsets the test's
    // comparison.
    std::erase(heard, "complete");
  }
  void Loaded(const std::string& id) {
    ads().Load(id, Loader());
    h.step();
    // As in Started, a failed load would stay visible.
    std::erase(heard, "loaded " + id);
  }
};

TEST_F(PlacementAdsTest, InitialisationAnswersOnceAndMarksTheSdkStarted) {
  ads().Initialize("game", true, InitListener());
  // The call only queues the work; the state and the callback both change with the step.
  EXPECT_FALSE(ads().isInitialized());
  EXPECT_TRUE(heard.empty());
  h.step();
  EXPECT_TRUE(ads().isInitialized());
  EXPECT_EQ(heard, std::vector<std::string>{"complete"});
  EXPECT_TRUE(ads().test_mode());
  EXPECT_EQ(ads().game_id(), "game");
}

// The cases share one SDK, which must remain uninitialised after each of them.
TEST_F(PlacementAdsTest, FailedInitialisationsSayWhy) {
  struct Case {
    const char* name;
    std::string game_id;
    bool online;
    Init outcome;
    std::vector<std::string> heard;
  };
  const std::vector<Case> cases = {
      {"scripted",
       "game",
       true,
       {Init::Kind::kFailed, PlacementInitializationError::kAdBlocker, "blocked"},
       {"init failed AD_BLOCKER_DETECTED blocked"}},
      {"no game id", "", true, {}, {"init failed INVALID_ARGUMENT The game id is empty"}},
      {"offline", "game", false, {}, {"init failed INTERNAL_ERROR No network connection"}},
      {"never", "game", true, {Init::Kind::kNever}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    heard.clear();
    h.set_reachability(c.online ? NetworkReachability::kViaLocalAreaNetwork
                                : NetworkReachability::kNotReachable);
    // Scripted for each case, even with the default outcome, so that the empty game id and the
    // missing network are what fail.
    ads().initialize_script().Then(c.outcome);
    ads().Initialize(c.game_id, false, InitListener());
    // Two steps give an unwanted second answer, or one from the silent case, time to show up.
    h.step(2);
    EXPECT_EQ(heard, c.heard);
    EXPECT_FALSE(ads().isInitialized());
  }
}

TEST_F(PlacementAdsTest, LoadsNeedTheSdkStartedAndTheNetwork) {
  ads().Load("p", Loader());
  h.step();
  Started();
  ads().load_script().Then({Load::Kind::kFailed, PlacementLoadError::kNoFill, "none"});
  ads().Load("p", Loader());
  h.step();
  h.set_reachability(NetworkReachability::kNotReachable);
  ads().Load("p", Loader());
  h.step();
  h.set_reachability(NetworkReachability::kViaCarrier);
  ads().load_script().Then({Load::Kind::kNever});
  ads().Load("p", Loader());
  h.step();
  ads().Load("p", Loader());
  h.step();
  // Five loads give four lines: before initialisation, no fill, offline, then nothing for the load
  // scripted never to answer, and last a success. The silent load does not block the one after it.
  EXPECT_EQ(heard,
            (std::vector<std::string>{"load failed p INITIALIZE_FAILED", "load failed p NO_FILL",
                                      "load failed p TIMEOUT", "loaded p"}));
}

// A show uses up its load: the first show has none, the second uses it, and the third needs
// another.
TEST_F(PlacementAdsTest, OnlyALoadedPlacementShowsAndEachLoadShowsOnce) {
  Started();
  ads().Show("p", Shower());
  h.step();
  Loaded("p");
  // A scripted end completes the show within the step, with no overlay to wait for or click.
  ads().show_script().Then(Show::Ended(ShowCompletionState::kCompleted));
  ads().Show("p", Shower());
  h.step();
  ads().Show("p", Shower());
  h.step();
  EXPECT_EQ(heard, (std::vector<std::string>{"show failed p NOT_READY", "started p",
                                             "completed p COMPLETED", "show failed p NOT_READY"}));
}

TEST_F(PlacementAdsTest, TheScreenCompletesAShowWatchedToItsEndAndSkipsOneClosedEarly) {
  Started();
  for (const bool watch : {true, false}) {
    SCOPED_TRACE(watch ? "watched" : "closed early");
    Loaded("p");
    ads().Show("p", Shower());
    h.step();
    ASSERT_NE(ads().open_screen(), nullptr);
    EXPECT_EQ(h.text("AdOverlay/Panel/Title"), "Video ad");
    // The limit between skipped and completed lies somewhere between 2.0 and 5.1 seconds. The
    // close button works in both cases, and only the time watched differs.
    h.advance(watch ? 5.1 : 2.0);
    ASSERT_TRUE(h.click("AdOverlay/Panel/Close"));
    h.step();
    // Looks at the last line alone, because the start of the show is in the list too.
    EXPECT_EQ(heard.back(), watch ? "completed p COMPLETED" : "completed p SKIPPED");
    heard.clear();
  }
}

TEST_F(PlacementAdsTest, ScriptedShowsEndAsTold) {
  Started();
  struct Case {
    Show outcome;
    std::vector<std::string> heard;
  };
  // A failed show is not reported as started. With an id in the script, the completion carries
  // that id instead of the one asked for, so "p" starts and "other" completes.
  const std::vector<Case> cases = {
      {Show::Ended(ShowCompletionState::kSkipped), {"started p", "completed p SKIPPED"}},
      {Show::Ended(ShowCompletionState::kUnknown), {"started p", "completed p UNKNOWN"}},
      {Show::Ended(ShowCompletionState::kCompleted, "other"),
       {"started p", "completed other COMPLETED"}},
      {Show::Failed(PlacementShowError::kVideoPlayerError, "x"),
       {"show failed p VIDEO_PLAYER_ERROR"}},
      {{Show::Kind::kNever}, {}},
  };
  for (const Case& c : cases) {
    Loaded("p");
    ads().show_script().Then(c.outcome);
    ads().Show("p", Shower());
    // The second step would bring out a late or repeated answer.
    h.step(2);
    EXPECT_EQ(heard, c.heard);
    heard.clear();
  }
}

TEST_F(PlacementAdsTest, OneAdAtATime) {
  Started();
  Loaded("a");
  Loaded("b");
  // Both are loaded and requested before any step, so the refusal of b comes from a being on show,
  // not from a missing load.
  ads().Show("a", Shower());
  ads().Show("b", Shower());
  h.step();
  EXPECT_EQ(heard, (std::vector<std::string>{"started a", "show failed b ALREADY_SHOWING"}));
}

}  // namespace
}  // namespace engine::services
