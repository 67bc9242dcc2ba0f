/*
 * Drives the ads manager against a scripted ad SDK and checks which requests go out, what the
 * balance and saved prefs hold afterwards, and what becomes of late answers. A test usually calls
 * Open, asks for an ad and then steps frames or advances time, because answers and payouts arrive
 * on later frames. Load outcomes have to be scripted before Open, which already sends the loads,
 * while show outcomes only have to be scripted before the show call.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/engine/engine.hpp"
#include "services/Constants.hpp"
#include "services/LobbyAdsReward.hpp"
#include "services/RewardReceiver.hpp"
#include "services_fixture.hpp"

namespace velmora::services_test {
namespace {

using Load = gs::UnitAds::LoadOutcome;
using Show = gs::UnitAds::ShowOutcome;

TEST_F(TableAdsTest, TheManagerStartsTheSdkOnTheMainThreadAndLoadsOneAdOfEachKind) {
  Open();
  // The whole log is compared in order, so an extra request, or a load sent ahead of Initialize,
  // fails here.
  EXPECT_EQ(unit_ads().requests().Calls(),
            (std::vector<std::string>{"SetRaiseAdEventsOnMainThread", "Initialize",
                                      "LoadInterstitial", "LoadRewarded"}));
  EXPECT_TRUE(unit_ads().raise_ad_events_on_main_thread());
  EXPECT_EQ(unit_ads().requests().Subjects("LoadRewarded"),
            std::vector<std::string>{Constants::REWARDED_AD_UNIT_ID});
  ASSERT_TRUE(manager().interstitialAd && manager().rewardedAd);
  EXPECT_TRUE(manager().rewardedAd->CanShowAd());
  EXPECT_FALSE(manager().AdPaid());
}

TEST_F(TableAdsTest, ARewardedVideoWatchedToItsEndPays700HalfASecondLater) {
  Open(1000);
  manager().ShowRewardedVideoAd();
  WatchToTheEnd();
  h.step();  // the earned reward arrives
  // 0.4 s is short of the half second and 0.4 + 0.2 = 0.6 s is past it, so the two checks bracket
  // the payout without depending on its exact frame.
  h.advance(0.4);
  EXPECT_EQ(game().myMoney, 1000);
  h.advance(0.2);
  EXPECT_EQ(game().myMoney, 1700);
  EXPECT_EQ(h.prefs().GetInt(keys::kMoney), 1700);
  EXPECT_EQ(h.text("myMoneyText"), "1,700");
  Close();
  h.step(2);
  // Open accounts for the first load, the close for the second.
  EXPECT_EQ(unit_ads().requests().Count("LoadRewarded"), 2);  // the next one, once closed
}

TEST_F(TableAdsTest, ARewardedVideoClosedBeforeItsEndPaysNothing) {
  Open(1000);
  manager().ShowRewardedVideoAd();
  h.advance(2.0);
  Close();
  // Far longer than the payout delay, so a late payment would show up too.
  h.advance(6.0);
  EXPECT_EQ(game().myMoney, 1000);
  EXPECT_EQ(unit_ads().requests().Count("LoadRewarded"), 2);
}

TEST_F(TableAdsTest, RewardsSaturateAtTheLargestBalance) {
  // 2147483547 plus the reward of 700 would be 600 over the int32_t limit, so an unchecked sum
  // would overflow instead of stopping at the maximum.
  const int32_t near_max = std::numeric_limits<int32_t>::max() - 100;
  Open(near_max);
  unit_ads().show_script().Then(Show::Watched());
  manager().ShowRewardedVideoAd();
  h.advance(1.0);
  EXPECT_EQ(game().myMoney, std::numeric_limits<int32_t>::max());
}

TEST_F(TableAdsTest, AReportedRewardWhoseSceneUnloadsWithinHalfASecondPaysNothing) {
  Open(1000);
  manager().ShowRewardedVideoAd();
  WatchToTheEnd();
  h.step();
  // The scene has to go after the reward is reported but before its half second is over, hence the
  // single step above.
  ASSERT_TRUE(h.load_scene("GameTest"));
  h.advance(1.0);
  EXPECT_EQ(game().myMoney, 1000);
  EXPECT_EQ(h.prefs().GetInt(keys::kMoney), 1000);
}

TEST_F(TableAdsTest, AnswersForAManagerWhoseSceneUnloadedAreDropped) {
  // Ten frames keep the first manager's loads unanswered while its scene is replaced after one
  // step; the 20 steps below outlast that delay.
  h.services().context().set_answer_delay_frames(10);
  h.prefs().SetInt(keys::kMoney, 1000);
  ASSERT_TRUE(h.load_scene("GameTest"));
  h.step();
  // With no loads of its own, the second manager could only hold an ad if it had taken an answer
  // meant for the first.
  h.set_reachability(engine::NetworkReachability::kNotReachable);
  ASSERT_TRUE(h.load_scene("GameTest"));  // this manager asks for nothing
  h.step(20);
  EXPECT_FALSE(manager().interstitialAd);
  EXPECT_FALSE(manager().rewardedAd);
}

TEST_F(TableAdsTest, WithTheNetworkDownAtOpenNoAdLoadsAndTheCounterStillResets) {
  h.set_reachability(engine::NetworkReachability::kNotReachable);
  Open();
  h.set_reachability(engine::NetworkReachability::kViaLocalAreaNetwork);
  // The network is back by now, yet the counts stay at 0: its return alone does not make the
  // manager load.
  h.step(5);
  EXPECT_EQ(unit_ads().requests().Count("LoadInterstitial"), 0);
  EXPECT_EQ(unit_ads().requests().Count("LoadRewarded"), 0);
  manager().ShowRewardedVideoAd();
  manager().ShowRewardedVideoAd0();
  manager().ShowRewardedVideoAd2();
  h.prefs().SetInt(keys::kGamePlayed, 25);
  manager().ShowInterstitialVideoAdRestart();
  EXPECT_EQ(h.prefs().GetInt(keys::kGamePlayed), 0);
  EXPECT_EQ(unit_ads().open_screen(), nullptr);
}

TEST_F(TableAdsTest, TheInterstitialResetsTheCounterShowsAndIsReplacedOnceClosed) {
  Open();
  h.prefs().SetInt(keys::kGamePlayed, 20);
  manager().ShowInterstitialVideoAdRestart();
  EXPECT_EQ(h.prefs().GetInt(keys::kGamePlayed), 0);
  // The reset must already be saved, not just set, or closing the app during the ad would bring
  // the old count back.
  EXPECT_FALSE(h.prefs().has_unsaved_changes());
  EXPECT_EQ(h.text("AdOverlay/Panel/Title"), "Advertisement");
  Close();
  h.step(2);
  EXPECT_EQ(unit_ads().requests().Count("LoadInterstitial"), 2);
  ASSERT_TRUE(manager().interstitialAd);
  EXPECT_TRUE(manager().interstitialAd->CanShowAd());
}

TEST_F(TableAdsTest, AnInterstitialThatFailsToShowIsReplaced) {
  Open();
  unit_ads().show_script().Then(Show::Failed(5, "video broke"));
  manager().ShowInterstitialAd();
  // Nothing closes the ad here, so the failure alone has to trigger the second load.
  h.step(2);
  EXPECT_EQ(unit_ads().requests().Count("LoadInterstitial"), 2);
}

TEST_F(TableAdsTest, AnAdThatCannotShowOrNeverLoadedShowsNothingAndIsNotAskedForAgain) {
  // Outcomes are handed out in the order of the loads, interstitial first, so swapping these two
  // lines would swap the cases.
  unit_ads().load_script().Then(Load::FillNotShowable());  // the interstitial
  unit_ads().load_script().Then(Load::NoFill());           // the rewarded ad
  Open();
  manager().ShowInterstitialAd();
  manager().ShowRewardedVideoAd();
  h.advance(2.0);
  EXPECT_EQ(unit_ads().requests().Count("ShowInterstitial"), 0);
  EXPECT_EQ(unit_ads().requests().Count("ShowRewarded"), 0);
  EXPECT_EQ(unit_ads().requests().Count("LoadInterstitial"), 1);
  EXPECT_EQ(unit_ads().requests().Count("LoadRewarded"), 1);
}

TEST_F(TableAdsTest, TheDoubledLevelRewardIsClaimedWithTheBurst) {
  Open();
  // Switched off first, so that finding it active later proves the claim turned it on.
  h.find("particle")->SetActive(false);
  unit_ads().show_script().Then(Show::Watched());
  manager().ShowRewardedVideoAd2();
  h.step(2);
  EXPECT_FALSE(h.is_active("particle"));
  h.advance(0.6);
  EXPECT_TRUE(h.is_active("particle"));
}

TEST_F(TableAdsTest, TheLobbysRewardIsPaidOnTheLiveLobbyOnly) {
  Open();
  auto* lobby = h.engine().CreateObject("Lobby")->AddComponent<StandInLobby>();
  unit_ads().show_script().Then(Show::Watched());
  manager().ShowRewardedVideoAd0();
  h.advance(1.0);
  EXPECT_EQ(lobby->paid, 1);

  // The lobby pointer dangles from here on, which is why the end of the test asks Pay for its
  // answer instead of reading lobby->paid.
  h.engine().Destroy(&lobby->game_object());
  h.step(2);  // a new rewarded ad loads
  unit_ads().show_script().Then(Show::Watched());
  manager().ShowRewardedVideoAd0();
  h.advance(1.0);
  EXPECT_FALSE(LobbyAdsReward::Pay());
}

TEST_F(TableAdsTest, ThePaidFlagRunsTheKeptCallbackOnce) {
  Open();
  h.engine().CreateObject("RewardReceiver")->AddComponent<RewardReceiver>();
  unit_ads().show_script().Then(Show::Watched());
  int kept = 0;
  int earned = 0;
  // The second callback runs when the reward is earned; the first is held back until the paid flag
  // goes up.
  manager().ShowRewardedAds([&] { ++kept; }, [&](const gs::Reward&) { ++earned; });
  h.step(3);
  EXPECT_EQ(earned, 1);
  EXPECT_EQ(kept, 0);  // no paid handler is attached, so the flag stays down
  EXPECT_FALSE(manager().AdPaid());

  manager().HandleOnAdPaid({});
  EXPECT_TRUE(manager().AdPaid());
  EXPECT_NE(h.log_text().find("### AdPaid"), std::string::npos);
  // The flag is acted on in a later frame and lowered again, so a second frame does not run the
  // callback twice.
  h.step(2);
  EXPECT_EQ(kept, 1);
  EXPECT_FALSE(manager().AdPaid());
}

}  // namespace
}  // namespace velmora::services_test
