/*
 * Steps the table's dealer along a fixed list of rungs and keeps the labels in step. The public
 * fields are the working state: DealerInit fills them from the preference store, and later changes
 * last only once DealerRestart has written them back. DealerMoneyChange lowers the bankroll,
 * DealerBankrupCheck raises DealerChangeYes when nothing is left, and DealerBankrup puts the next
 * dealer in place while a routine opens the popup later. DealerBankrupButton lowers the flag and
 * closes that popup.
 */
#include "table/DealerStage.hpp"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/store/preference_store.hpp"
#include "shared/chip_amount.hpp"
#include "shared/format.hpp"
#include "shared/pref_keys.hpp"
#include "table/Game.hpp"
#include "table/TableStore.hpp"

namespace velmora {
namespace {

struct DealerRow {
  int stage;
  int number;
  std::string_view name;
  int32_t bankroll;
};

// Two ladder stages of three dealers; a fresh dealer starts with a full bankroll.
constexpr std::array<DealerRow, 6> kDealers{{
    {1, 1, "Ashely", 500},
    {1, 2, "Sofia", 3000},
    {1, 3, "Blake", 10000},
    {2, 1, "Ashely", 15000},
    {2, 2, "Sofia", 30000},
    {2, 3, "Blake", 80000},
}};

// Null for a pair outside the list; DealerChange relies on this both to spot a bad rung and to
// notice the end of the ladder.
const DealerRow* FindDealer(int stage, int number) {
  for (const DealerRow& row : kDealers) {
    if (row.stage == stage && row.number == number)
      return &row;
  }
  return nullptr;
}

bool IsLastDealer(int stage, int number) {
  return stage == kDealers.back().stage && number == kDealers.back().number;
}

// Nothing has been dealt and no hand is being settled.
bool BetweenHands(const Game& game) {
  return game.status == Game::Status::Bet && game.myCards.empty() && game.myCards2.empty() &&
         game.computerCards.empty();
}

std::string Describe(const DealerStage& ladder) {
  return "stage " + std::to_string(ladder.Dealerstageint) + ", dealer " +
         std::to_string(ladder.Dealerint) + " " + ladder.DealerName + " " +
         std::to_string(ladder.DealerCurrentMoney) + "/" + std::to_string(ladder.DealerMoney);
}

// A label that is not set is skipped, so the ladder runs with some or all of its texts absent.
void Show(const engine::Ref<engine::Label>& label, std::string text) {
  if (label)
    label->set_text(std::move(text));
}

}  // namespace

void DealerStage::Awake() {
  DealerChangeYes = false;
}

void DealerStage::DealerInit() {
  const engine::PreferenceStore& prefs = engine().prefs();
  Dealerstageint = ReadStoredInt(prefs, keys::kDealerStage, 1);
  Dealerint = ReadStoredInt(prefs, keys::kDealerInt, 1);
  DealerMoney = ReadStoredInt(prefs, keys::kDealerMoney, 100);
  DealerCurrentMoney = ReadStoredInt(prefs, keys::kDealerCurrentMoney, 100);
  DealerName = prefs.GetString(keys::kDealerName, "Ashely");
  // Corrected in the field only; the store keeps the negative number until DealerRestart writes.
  if (DealerCurrentMoney < 0) {
    engine::Log::Warning("Dealer ladder: a stored bankroll of " +
                         std::to_string(DealerCurrentMoney) + " reads as 0.");
    DealerCurrentMoney = 0;
  }
  DealerStageTextUpdate();
  engine::Log::Info("DealerInit: " + Describe(*this));
}

// Saves the fields as they stand; no value is reset here.
void DealerStage::DealerRestart() {
  engine::PreferenceStore& prefs = engine().prefs();
  prefs.SetInt(keys::kDealerStage, Dealerstageint);
  prefs.SetInt(keys::kDealerInt, Dealerint);
  prefs.SetInt(keys::kDealerMoney, DealerMoney);
  prefs.SetInt(keys::kDealerCurrentMoney, DealerCurrentMoney);
  prefs.SetString(keys::kDealerName, DealerName);
  DealerStageTextUpdate();
  engine::Log::Info("DealerRestart: " + Describe(*this));
}

void DealerStage::DealerMoneyChange() {
  if (!Game::Instance.Check("DealerStage: Game::Instance"))
    return;
  const Game& game = *Game::Instance;
  // Both bets are added in 64 bits, so the sum cannot overflow, and a negative sum counts as no
  // loss. With 300 left and bets of 200 and 200 the loss is 400, and the bankroll stops at 0.
  const int64_t loss = std::max<int64_t>(0, int64_t{game.bet} + int64_t{game.bet2});
  DealerCurrentMoney = SaturateToChips(std::max<int64_t>(0, DealerCurrentMoney - loss));
  DealerStageTextUpdate();
}

void DealerStage::DealerBankrupCheck() {
  if (DealerCurrentMoney <= 0)
    DealerChangeYes = true;
}

// Expects an empty bankroll: with money left DealerChange keeps the rung, yet DealerInfo still
// refills it. The order matters, because DealerInfo's refill would make DealerChange return early
// if it ran first.
void DealerStage::DealerBankrup() {
  // The popup comes after the change below, so it shows the new dealer.
  StartRoutine(ShowBankrupPopup());
  DealerChange();
  DealerInfo();
  DealerStageTextUpdate();
}

engine::Routine DealerStage::ShowBankrupPopup() {
  co_await engine::Wait(kPopupDelay);
  if (!DealerBankrupPopup.Check("DealerStage: DealerBankrupPopup"))
    co_return;
  DealerBankrupPopup->SetActive(true);
  // Without that child the reference becomes null and the routine ends here, with the popup
  // already open and its portrait unchanged.
  engine::GameObject* holder = DealerBankrupPopup->child(kPortraitChild);
  DealerBankrupPopupImage =
      holder != nullptr ? holder->GetComponent<engine::SpriteRenderer>() : nullptr;
  if (!DealerBankrupPopupImage.Check("DealerStage: the popup's portrait renderer"))
    co_return;
  // The name is read after the wait, so the portrait belongs to whoever is the dealer by then.
  DealerBankrupPopupImage->set_sprite(engine().resources().LoadSprite(DealerName));
}

void DealerStage::DealerBankrupButton() {
  // Lowered first, so RestartCheck already runs with the flag down.
  DealerChangeYes = false;
  // Re-entering the table's next-hand step is only sound while no hand is under way.
  if (Game* game = Game::Instance.get(); game != nullptr && BetweenHands(*game)) {
    game->RestartCheck();
  } else {
    engine::Log::Info("DealerBankrupButton: a hand is under way; the popup only closes.");
  }
  if (DealerBankrupPopup)
    DealerBankrupPopup->SetActive(false);
}

// Moves only the rung; name and bankroll follow in DealerInfo. With DealerMax at 3, stage 1 dealer
// 3 steps to 4, which is over the limit and becomes stage 2 dealer 1. Stage 2 dealer 3 leads to
// stage 3 dealer 1, which is not in the list, so the ladder starts again.
void DealerStage::DealerChange() {
  if (DealerCurrentMoney > 0)
    return;
  // A rung outside the ladder can only come from a damaged store or a wrong dealer count; left
  // alone it would keep a broke dealer at the table for good.
  if (FindDealer(Dealerstageint, Dealerint) == nullptr) {
    engine::Log::Warning("Dealer ladder: there is no dealer " + std::to_string(Dealerint) +
                         " at ladder stage " + std::to_string(Dealerstageint) +
                         "; back to the first dealer.");
    BackToTheFirstDealer();
    return;
  }
  // Taken before the step, since afterwards the rung no longer tells the ladder's normal end from
  // a DealerMax that does not fit the list.
  const bool was_last = IsLastDealer(Dealerstageint, Dealerint);
  Dealerint += 1;
  if (Dealerint > DealerMax) {
    Dealerstageint += 1;
    Dealerint = 1;
    engine::Log::Info("DealerChange: up to ladder stage " + std::to_string(Dealerstageint));
  }
  if (FindDealer(Dealerstageint, Dealerint) != nullptr)
    return;
  if (was_last) {
    engine::Log::Info("DealerChange: the last dealer is out; the ladder starts again.");
  } else {
    engine::Log::Warning("Dealer ladder: " + std::to_string(DealerMax) +
                         " dealers per stage lead past the ladder; back to the first dealer.");
  }
  BackToTheFirstDealer();
}

void DealerStage::BackToTheFirstDealer() {
  Dealerstageint = kDealers.front().stage;
  Dealerint = kDealers.front().number;
}

void DealerStage::DealerInfo() {
  const DealerRow* row = FindDealer(Dealerstageint, Dealerint);
  // An unknown rung leaves the name and both bankrolls as they were.
  if (row == nullptr)
    return;
  DealerName = std::string(row->name);
  DealerMoney = row->bankroll;
  DealerCurrentMoney = row->bankroll;
  if (row->stage == 1)
    engine::Log::Info("DealerInfo: " + DealerName);
}

void DealerStage::DealerStageTextUpdate() {
  Show(DealerNameText, DealerName);
  // A bankroll of 0 shows as an empty text, not as "0".
  Show(DealerMoneyText, FormatMoney(DealerMoney, ZeroText::kEmpty));
  Show(DealerCurrentMoneyText, FormatMoney(DealerCurrentMoney, ZeroText::kEmpty));
  engine::Log::Info("DealerName " + DealerName);
  engine::Log::Info("DealerMoney " + std::to_string(DealerCurrentMoney) + "/" +
                    std::to_string(DealerMoney));
}

}  // namespace velmora
