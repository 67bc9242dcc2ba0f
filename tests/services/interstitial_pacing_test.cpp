// The table asks for an interstitial once every 20 counted hands, whether or not one can show.
#include "../table/table_fixture.hpp"
#include "platform/services/platform_services.hpp"

namespace velmora::table_test {
namespace {

TEST_F(TableTest, AnInterstitialShowsAtTheTwentiethCountedHandAndNotAtTheNext) {
  // Two hands the player wins by standing.
  Shoe(0, {"bC-10", "rH-6", "bS-8", "rD-10", "bC-9", "bC-10", "rH-6", "bS-8", "rD-10", "bC-9"});
  h.prefs().SetInt(keys::kGamePlayed, 19);
  Open(0, 1000);
  Chip(2);
  Deal();
  PlayHand(h, {"Stay"});
  engine::services::UnitAds& ads = h.services().unit_ads();
  ASSERT_TRUE(Until([&] { return ads.requests().Count("ShowInterstitial") == 1; }, 5.0));
  EXPECT_EQ(Stored(keys::kGamePlayed), 0);
  ASSERT_TRUE(h.click("AdOverlay/Panel/Close"));

  BettingOpen();
  Deal();
  PlayHand(h, {"Stay"});
  h.advance(2.0);
  EXPECT_EQ(Stored(keys::kGamePlayed), 1);
  EXPECT_EQ(ads.requests().Count("ShowInterstitial"), 1);
}

}  // namespace
}  // namespace velmora::table_test
