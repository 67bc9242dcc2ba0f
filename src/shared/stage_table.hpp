// The three casino tables and everything that differs between them. The stage index is what the
// lobby stores under "STAGE": 0 Singapore, 1 Macao, 2 Vegas.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace velmora {

inline constexpr int kStageCount = 3;
inline constexpr int kCardsPerDeck = 52;

// Arguments for the engine's Range(int, int), whose maximum is excluded: a threshold "from 45 to
// 54" is drawn as Range(45, 55).
struct ThresholdDraw {
  int min_inclusive;
  int max_exclusive;
};

// The reshuffle check draws both thresholds at every check, kSixDeckThreshold first and then
// kFourDeckThreshold, whatever the stage; each stage compares its shoe with its own one. Keeping
// both draws keeps the game's random stream in step.
inline constexpr ThresholdDraw kSixDeckThreshold{65, 75};
inline constexpr ThresholdDraw kFourDeckThreshold{45, 55};

// What a loaded shoe longer than the stage's full shoe does at set-up.
enum class OverlongShoe {
  kReshuffleDue,  // the reshuffle runs after the first hand
  kPlayOn,        // played on unchanged until the reshuffle check finds it short
};

struct StageInfo {
  int stage;
  std::string_view casino;
  std::array<int32_t, 5> chip_values;  // in button order
  std::array<std::string_view, 5> chip_images;
  int32_t max_bet;
  std::string_view table_background;
  std::string_view dealer_portrait;
  int decks;
  std::string_view shoe_key;             // save package
  std::string_view shoe_counter_suffix;  // "/208" after the shoe's count
  std::string_view running_count_key;    // preference store
  OverlongShoe overlong_shoe;
  ThresholdDraw reshuffle_threshold;  // reshuffle when the shoe holds fewer cards than the draw
  bool surrender_offered;
  int level_gate;                      // lowest "Level" that opens the table in the lobby
  std::string_view unlock_notice_key;  // "ISLEVEL2" / "ISLEVEL5"; empty for Singapore

  constexpr int full_shoe_size() const { return decks * kCardsPerDeck; }
};

constexpr bool IsStage(int stage) {
  return stage >= 0 && stage < kStageCount;
}

// The row of a stage in 0..2. Any other index is a bug of the caller: it is logged as an error
// and the Singapore row is returned, so nothing reads past the table.
const StageInfo& StageTable(int stage);

// A stage index read from storage: a value outside 0..2 plays as stage 0, with a log line.
int ValidatedStage(int stored_stage);

}  // namespace velmora
