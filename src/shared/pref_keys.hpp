// Names of every value the game keeps between runs: preference-store keys, save-package keys and
// cloud save names. The names are kept exactly as the stored data has always used them, mixed
// styles included, so old saves keep loading.
//
// Character arrays, so a key converts to std::string and to std::string_view alike.
#pragma once

#include <string>

namespace velmora::keys {

// --- Preference store: shared across screens
inline constexpr char kMoney[] = "money";
inline constexpr char kLevel[] = "Level";
inline constexpr char kXp[] = "XP";
inline constexpr char kStage[] = "STAGE";
inline constexpr char kIsLevel2[] = "ISLEVEL2";  // Macao unlock notice: 0, 1 new, 2 visited
inline constexpr char kIsLevel5[] = "ISLEVEL5";  // Vegas unlock notice
inline constexpr char kMenuLoad[] = "MENULOAD";
inline constexpr char kBoxAlertClick[] = "boxalertclick";
inline constexpr char kBox1Remaining[] = "box1Remaining";
inline constexpr char kBox2Remaining[] = "box2Remaining";
inline constexpr char kBox3Remaining[] = "box3Remaining";
inline constexpr char kGpgsLogin[] = "gpgslogin";
inline constexpr char kGamePlayed[] = "gamePlayed";

// --- Table: statistics, rebet, running counts
inline constexpr char kPlayCount[] = "playcount";
inline constexpr char kWinCount[] = "wincount";
inline constexpr char kBlackjackCount[] = "blackjackcount";
inline constexpr char kHighBankrollRanking[] = "Highbankrollranking";
inline constexpr char kHighLevelRanking[] = "HighLevelranking";
inline constexpr char kLastBet[] = "lastBet";
inline constexpr char kCardCountingValue0[] = "CardCountingValue0";
inline constexpr char kCardCountingValue1[] = "CardCountingValue1";
inline constexpr char kCardCountingValue2[] = "CardCountingValue2";

// --- Dealer ladder
inline constexpr char kDealerStage[] = "DealerStage";
inline constexpr char kDealerInt[] = "DealerInt";
inline constexpr char kDealerMoney[] = "DealerMoney";
inline constexpr char kDealerCurrentMoney[] = "DealerCurrentMoney";
inline constexpr char kDealerName[] = "DealerName";

// --- Audio settings
inline constexpr char kBgmVol[] = "BGMVol";    // float
inline constexpr char kSfxVol[] = "SFXVol";    // float
inline constexpr char kBgmMute[] = "BGMMute";  // int, non-zero means music ON
inline constexpr char kSfxMute[] = "SFXMute";  // int, non-zero means effects ON

// --- Levels, missions, timers, title menu
inline constexpr char kPlayerLevel[] = "PlayerLevel";  // written with level rewards, never read
inline constexpr char kPlayerExperience[] = "PlayerExperience";
inline constexpr char kPlayerChips[] = "PlayerChips";
inline constexpr char kMissionCount[] = "MissionCount";
inline constexpr char kMissionValue[] = "MissionValue";
inline constexpr char kMissionStartTime[] = "MissionStartTime";      // UTC ticks as text
inline constexpr char kFreemoneyStartTime[] = "FreemoneyStartTime";  // UTC ticks as text
inline constexpr char kIsFirstTime[] = "isfirsttime";  // free chips claimed at least once
inline constexpr char kFirstTime[] = "firstTime";      // starting balance granted

// --- Card collection
inline constexpr char kPlayerInventory[] = "PlayerInventory";
inline constexpr char kStarCount[] = "StarCount";
inline constexpr char kCurrentPhase[] = "CurrentPhase";
inline constexpr char kSetCompletedPattern[] = "Set_{0}_Completed";  // see SetCompletedKey
// Duplicate chips of the last opening not yet paid: saved with the duplicates' stars, so a kill
// before the result panel closes cannot lose them.
inline constexpr char kAreadyEarnMoney[] = "AreadyEarnMoney";

// --- Legacy practice table
inline constexpr char kLegacyMission[] = "Mission";
inline constexpr char kLegacyMissionLevel[] = "MissionLevel";

// --- Save package
inline constexpr char kCardDeck0[] = "carddeck0";
inline constexpr char kCardDeck1[] = "carddeck1";
inline constexpr char kCardDeck2[] = "carddeck2";
inline constexpr char kRewardAlert[] = "rewardalert";
inline constexpr char kAchievedLevels[] = "achievedLevels";  // levels passed, reward unclaimed

// --- Cloud saved games
inline constexpr char kCloudPlayerData[] = "PlayerData";
inline constexpr char kCloudMySave[] = "mysave";

// Numbered keys. The number is written as it is, so these never fail; callers validate the
// stage or tier first.
std::string ShoeKey(int stage);             // "carddeck0"
std::string RunningCountKey(int stage);     // "CardCountingValue0"
std::string BoxRemainingKey(int tier);      // tiers 1..3: "box1Remaining"
std::string SetCompletedKey(int position);  // set positions 0..4: "Set_0_Completed"

}  // namespace velmora::keys
