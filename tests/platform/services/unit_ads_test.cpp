/*
 * Checks the ad fake from load to close, with both ways a show can run: on the overlay screen,
 * where time and a click on Close decide the outcome, or by a scripted outcome that opens no
 * screen. A test loads an ad, attaches listeners, shows it and then moves the harness clock,
 * because answers and events arrive on later frames. The listeners count into the fixture's
 * `heard`, and the request log shows what was asked of the service.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "platform/services/platform_services.hpp"
#include "platform/testing/harness.hpp"

namespace engine::services {
namespace {

using Load = UnitAds::LoadOutcome;
using Show = UnitAds::ShowOutcome;

class UnitAdsTest : public ::testing::Test {
 protected:
  testing::Harness h;
  UnitAds& ads() { return h.services().unit_ads(); }

  // Null when the load failed or was not answered within one frame, so tests that script a load
  // check the result first.
  std::unique_ptr<RewardedAd> LoadRewarded() {
    std::unique_ptr<RewardedAd> loaded;
    ads().LoadRewarded("unit-r", {}, [&](std::unique_ptr<RewardedAd> ad, std::optional<AdError>) {
      loaded = std::move(ad);
    });
    h.step();
    return loaded;
  }

  // Shows `ad` and records what it raised.
  struct Heard {
    // Counted by the callback a test passes to Show; Listen attaches the other three.
    int earned = 0;
    int closed = 0;
    int failed = 0;
    int paid = 0;
  };
  // The callbacks hold `this`, and the counts add up over every ad listened to until a test resets
  // `heard`.
  void Listen(RewardedAd& ad) {
    ad.set_on_full_screen_content_closed([this] { ++heard.closed; });
    ad.set_on_full_screen_content_failed([this](const AdError&) { ++heard.failed; });
    ad.set_on_paid([this](const AdValue&) { ++heard.paid; });
  }
  Heard heard;
};

TEST_F(UnitAdsTest, LoadsAnswerOnALaterFrameWithTheirScriptedOutcome) {
  struct Case {
    const char* name;
    Load outcome;
    bool online;
    bool answered;
    bool filled;
    int error_code;
  };
  // The offline row scripts a fill and still gets error 2, so the lost connection wins over the
  // script. The last row expects code 0 because no answer came at all, not because the load
  // succeeded.
  const Case cases[] = {
      {"fill", Load::Fill(), true, true, true, 0},
      {"no fill", Load::NoFill(), true, true, false, 3},
      {"error", Load::Error(7, "broken"), true, true, false, 7},
      {"offline", Load::Fill(), false, true, false, 2},
      {"never", Load::Never(), true, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    h.set_reachability(c.online ? NetworkReachability::kViaLocalAreaNetwork
                                : NetworkReachability::kNotReachable);
    // Each scripted outcome is used up by one load, so the rows do not affect each other.
    ads().load_script().Then(c.outcome);
    bool answered = false;
    std::unique_ptr<InterstitialAd> loaded;
    std::optional<AdError> error;
    ads().LoadInterstitial("unit-i", {},
                           [&](std::unique_ptr<InterstitialAd> ad, std::optional<AdError> e) {
                             answered = true;
                             loaded = std::move(ad);
                             error = e;
                           });
    EXPECT_FALSE(answered) << "answered inside the call";
    h.step();
    EXPECT_EQ(answered, c.answered);
    EXPECT_EQ(loaded != nullptr, c.filled);
    EXPECT_EQ(error ? error->code : 0, c.error_code);
  }
  // One request per row: the offline load and the unanswered one are logged as well.
  EXPECT_EQ(ads().requests().Subjects("LoadInterstitial").size(), 5u);
}

TEST_F(UnitAdsTest, ARewardedAdWatchedOnItsScreenToTheEndEarnsThenCloses) {
  std::unique_ptr<RewardedAd> ad = LoadRewarded();
  ASSERT_TRUE(ad && ad->CanShowAd());
  Listen(*ad);
  ad->Show([this](const Reward&) { ++heard.earned; });
  EXPECT_FALSE(ad->CanShowAd());
  // The screen is up as soon as Show returns, without a step.
  ASSERT_NE(ads().open_screen(), nullptr);
  h.advance(4.0);
  EXPECT_EQ(heard.earned, 0);
  EXPECT_EQ(h.text("AdOverlay/Panel/Countdown"), "Reward in 1 s");
  // 4.0 s left one second on the countdown; 1.1 s more makes 5.1 s, just past the end.
  h.advance(1.1);
  EXPECT_EQ(heard.earned, 1);
  EXPECT_EQ(h.text("AdOverlay/Panel/Countdown"), "Reward earned!");
  // Earning the reward does not close the ad; that takes the click below, and the event follows on
  // the next frame.
  EXPECT_EQ(heard.closed, 0);
  ASSERT_TRUE(h.click("AdOverlay/Panel/Close"));
  h.step();
  EXPECT_EQ(heard.closed, 1);
  EXPECT_EQ(heard.paid, 1);
  EXPECT_EQ(ads().open_screen(), nullptr);
}

TEST_F(UnitAdsTest, ARewardedAdClosedBeforeItsEndEarnsNothing) {
  std::unique_ptr<RewardedAd> ad = LoadRewarded();
  Listen(*ad);
  ad->Show([this](const Reward&) { ++heard.earned; });
  h.advance(2.0);
  ASSERT_TRUE(h.click("AdOverlay/Panel/Close"));
  // Runs well past the point where the reward would have come, so a countdown still going after
  // the close would show up as a reward.
  h.advance(6.0);
  EXPECT_EQ(heard.earned, 0);
  EXPECT_EQ(heard.closed, 1);
}

TEST_F(UnitAdsTest, ScriptedShowsEndWithoutTheScreen) {
  struct Case {
    const char* name;
    Show outcome;
    int earned, closed, failed;
  };
  const Case cases[] = {
      {"watched", Show::Watched(), 1, 1, 0},
      {"closed early", Show::ClosedEarly(), 0, 1, 0},
      {"failed", Show::Failed(4, "no video"), 0, 0, 1},
      {"never", Show::Never(), 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The rows share one fixture, so the counts of the row before must be cleared.
    heard = {};
    std::unique_ptr<RewardedAd> ad = LoadRewarded();
    Listen(*ad);
    ads().show_script().Then(c.outcome);
    ad->Show([this](const Reward&) { ++heard.earned; });
    h.step(2);
    EXPECT_EQ(ads().open_screen(), nullptr);
    EXPECT_EQ(heard.earned, c.earned);
    EXPECT_EQ(heard.closed, c.closed);
    EXPECT_EQ(heard.failed, c.failed);
  }
}

TEST_F(UnitAdsTest, AnAdThatCannotShowSaysSoAndFailsWhenShownAnyway) {
  // The load itself succeeds and hands over an ad object, but one whose CanShowAd is false from
  // the start.
  ads().load_script().Then(Load::FillNotShowable());
  std::unique_ptr<RewardedAd> ad = LoadRewarded();
  ASSERT_TRUE(ad);
  EXPECT_FALSE(ad->CanShowAd());
  Listen(*ad);
  ad->Show([this](const Reward&) { ++heard.earned; });
  h.step();
  EXPECT_EQ(heard.failed, 1);
  EXPECT_EQ(ads().open_screen(), nullptr);
}

TEST_F(UnitAdsTest, ADestroyedAdRaisesNothingMore) {
  std::unique_ptr<RewardedAd> ad = LoadRewarded();
  Listen(*ad);
  ad->Show([this](const Reward&) { ++heard.earned; });
  ad->Destroy();
  // 6.0 s passes the end of the countdown, where the reward would be raised if the ad were still
  // listened to.
  h.advance(6.0);
  // Destroy silences the ad but leaves its screen up, so the player still has to close it.
  ASSERT_TRUE(h.click("AdOverlay/Panel/Close"));
  h.step();
  EXPECT_EQ(heard.earned + heard.closed + heard.paid, 0);
  EXPECT_FALSE(ad->CanShowAd());
  // Releasing an ad that was already destroyed must not log a second Destroy.
  ad.reset();
  EXPECT_EQ(ads().requests().Count("Destroy"), 1);
}

TEST_F(UnitAdsTest, OneAdScreenAtATime) {
  std::unique_ptr<RewardedAd> first = LoadRewarded();
  std::unique_ptr<RewardedAd> second = LoadRewarded();
  first->Show([](const Reward&) {});
  // Only the second ad is listened to, so the one failure counted is its own; the first keeps the
  // screen.
  Listen(*second);
  second->Show([](const Reward&) {});
  h.step();
  EXPECT_EQ(heard.failed, 1);
}

TEST_F(UnitAdsTest, TheInterstitialScreenCountsDownAndCloses) {
  std::unique_ptr<InterstitialAd> ad;
  ads().LoadInterstitial(
      "unit-i", {}, [&](std::unique_ptr<InterstitialAd> loaded, auto) { ad = std::move(loaded); });
  h.step();
  bool closed = false;
  ad->set_on_full_screen_content_closed([&] { closed = true; });
  ad->Show();
  EXPECT_EQ(h.text("AdOverlay/Panel/Title"), "Advertisement");
  EXPECT_EQ(h.text("AdOverlay/Panel/Countdown"), "Ad ends in 3 s");
  // The countdown starts at 3 s, so 3.1 s is just past its end.
  h.advance(3.1);
  EXPECT_EQ(h.text("AdOverlay/Panel/Countdown"), "Thanks for watching");
  ASSERT_TRUE(h.click("AdOverlay/Panel/Close"));
  h.step();
  EXPECT_TRUE(closed);
  EXPECT_EQ(ads().requests().Calls(),
            (std::vector<std::string>{"LoadInterstitial", "ShowInterstitial"}));
}

}  // namespace
}  // namespace engine::services
