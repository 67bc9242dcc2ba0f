// Every id the game hands to the ads SDKs and the game services, in one place. These are
// placeholders that no real account knows; a release build puts the publisher's own ids here.
#pragma once

namespace velmora::settings {

// --- the ads SDK of the ad manager (ad unit ids)
inline constexpr char kInterstitialAdUnitId[] = "placeholder-interstitial-ad-unit";
inline constexpr char kRewardedAdUnitId[] = "placeholder-rewarded-ad-unit";
// The sample unit the unused ADS component was once given.
inline constexpr char kSampleRewardedAdUnitId[] = "placeholder-sample-rewarded-ad-unit";

// --- the ads SDK of the ad placements (game ids and placement ids)
inline constexpr char kAndroidGameId[] = "placeholder-android-game-id";
inline constexpr char kIosGameId[] = "placeholder-ios-game-id";
inline constexpr char kInterstitialPlacementAndroid[] = "placeholder-interstitial-android";
inline constexpr char kInterstitialPlacementIos[] = "placeholder-interstitial-ios";
inline constexpr char kRewardedPlacementAndroid[] = "placeholder-rewarded-android";
inline constexpr char kRewardedPlacementIos[] = "placeholder-rewarded-ios";
// The table's own placements, apart from the lobby's.
inline constexpr char kTableChipsPlacementAndroid[] = "placeholder-table-chips-android";
inline constexpr char kTableLevelRewardPlacementAndroid[] =
    "placeholder-table-level-reward-android";
inline constexpr char kTableInterstitialPlacementAndroid[] =
    "placeholder-table-interstitial-android";
inline constexpr char kTableInterstitialPlacementIos[] = "placeholder-table-interstitial-ios";

// --- game services (leaderboard ids)
inline constexpr char kBankrollLeaderboard[] = "leaderboard_bankroll_ranking";
inline constexpr char kLevelLeaderboard[] = "leaderboard_level_ranking";

}  // namespace velmora::settings
