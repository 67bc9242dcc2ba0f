/*
 * Holds the fixed settings of each table and controls how a stage number reaches them. StageTable
 * returns a reference into a constant array, so it stays valid for the whole run and nobody has to
 * free it. ValidatedStage only checks a number and hands back a usable one. Both fall back to
 * stage 0, but a bad lookup is logged as an error and a bad stored value as a warning, so stored
 * numbers should be validated before they are used for lookups.
 */
#include "shared/stage_table.hpp"

#include <string>

#include "platform/engine/log.hpp"
#include "shared/pref_keys.hpp"

namespace velmora {
namespace {

// Rows must stand in stage order, because lookups go by position and do not read .stage. The
// counter suffix is plain text and must be changed along with .decks: 4 * 52 = 208 and 6 * 52 =
// 312. Chip values and chip images pair up by index, and each max_bet equals the row's largest
// chip. Designated initializers must follow the order of the fields in StageInfo.
constexpr std::array<StageInfo, kStageCount> kStages{{
    {
        .stage = 0,
        .casino = "Singapore",
        .chip_values = {10, 50, 100, 250, 500},
        .chip_images = {"chip_sin_10", "chip_sin_50", "chip_sin_100", "chip_sin_250",
                        "chip_sin_500"},
        .max_bet = 500,
        .table_background = "bg_table_singapore",
        .dealer_portrait = "dealer",
        .decks = 4,
        .shoe_key = keys::kCardDeck0,
        .shoe_counter_suffix = "/208",
        .running_count_key = keys::kCardCountingValue0,
        .overlong_shoe = OverlongShoe::kReshuffleDue,
        .reshuffle_threshold = kFourDeckThreshold,
        .surrender_offered = false,
        .level_gate = 1,
        .unlock_notice_key = "",
    },
    {
        .stage = 1,
        .casino = "Macao",
        .chip_values = {100, 500, 1000, 2500, 5000},
        .chip_images = {"chip_macao_100", "chip_macao_500", "chip_macao_1K", "chip_macao_2.5K",
                        "chip_macao_5K"},
        .max_bet = 5000,
        .table_background = "bg_table_macao",
        .dealer_portrait = "dealer_lynn",
        .decks = 6,
        .shoe_key = keys::kCardDeck1,
        .shoe_counter_suffix = "/312",
        .running_count_key = keys::kCardCountingValue1,
        .overlong_shoe = OverlongShoe::kPlayOn,
        .reshuffle_threshold = kSixDeckThreshold,
        .surrender_offered = false,
        .level_gate = 2,
        .unlock_notice_key = keys::kIsLevel2,
    },
    {
        .stage = 2,
        .casino = "Vegas",
        .chip_values = {1000, 5000, 10000, 25000, 50000},
        .chip_images = {"chip_vegas_1k", "chip_vegas_5k", "chip_vegas_10k", "chip_vegas_25k",
                        "chip_vegas_50k"},
        .max_bet = 50000,
        .table_background = "bg_table_vegas",
        .dealer_portrait = "dealer_amber",
        .decks = 6,
        .shoe_key = keys::kCardDeck2,
        .shoe_counter_suffix = "/312",
        .running_count_key = keys::kCardCountingValue2,
        .overlong_shoe = OverlongShoe::kReshuffleDue,
        .reshuffle_threshold = kSixDeckThreshold,
        .surrender_offered = true,
        .level_gate = 5,
        .unlock_notice_key = keys::kIsLevel5,
    },
}};

}  // namespace

const StageInfo& StageTable(int stage) {
  // Checked before the cast below, which would turn -1 into a huge index.
  if (!IsStage(stage)) {
    engine::Log::Error("StageTable: stage " + std::to_string(stage) +
                       " is not a table; using stage 0.");
    return kStages[0];
  }
  return kStages[static_cast<std::size_t>(stage)];
}

int ValidatedStage(int stored_stage) {
  if (IsStage(stored_stage)) {
    return stored_stage;
  }
  engine::Log::Warning("Stored stage " + std::to_string(stored_stage) +
                       " is not a table; playing stage 0.");
  return 0;
}

}  // namespace velmora
