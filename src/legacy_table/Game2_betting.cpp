// Game2: betting. Chips, Clear, the rebet and x2 act only while betting (status Bet), so no stake
// in play can be changed, and every amount placed must be covered by the balance.
#include <string>

#include "legacy_table/Game2.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/engine/log.hpp"
#include "platform/store/preference_store.hpp"
#include "shared/chip_amount.hpp"
#include "shared/format.hpp"
#include "shared/pref_keys.hpp"
#include "table/TableStore.hpp"

namespace velmora {
namespace {

// The bet's chip image after a rebet: the largest chip the stake reaches; none below 5.
int ChipImageFor(int32_t bet) {
  if (bet >= 100)
    return 4;
  if (bet >= 50)
    return 3;
  if (bet >= 25)
    return 2;
  if (bet >= 10)
    return 1;
  if (bet >= 5)
    return 0;
  return -1;
}

}  // namespace

void Game2::ChipBtn(int id) {
  if (id < 0 || id >= 5) {
    engine::Log::Warning("Game2: there is no chip " + std::to_string(id) + "; nothing is placed.");
    return;
  }
  if (status != Status::Bet)
    return;
  const int32_t value = kChipValues[id];
  // The buttons' look follows the balance only at some steps; the balance itself decides.
  if (myMoney < value)
    return;
  if (bet < myMoney && sfx && chipParent && id < chipParent->child_count()) {
    auto* source = chipParent->child(id)->GetComponent<engine::AudioSource>();
    if (source != nullptr && chipSound)
      source->PlayOneShot(chipSound);
  }
  bet = SaturatingAdd(bet, value);
  myMoney = SaturatingSubtract(myMoney, value);
  UpdateMoneyText();
  if (betSprite && static_cast<size_t>(id) < chips.size())
    betSprite->set_sprite(chips[static_cast<size_t>(id)]);
  CheckChips();
  SetText(betText, FormatMoney(bet, ZeroText::kEmpty));
}

void Game2::ClearBetBtn() {
  if (status != Status::Bet)
    return;
  PlayButtonSound();
  if (chipParent && !chipParent->active_self())
    chipParent->SetActive(true);
  myMoney = SaturatingAdd(myMoney, bet);
  UpdateMoneyText();
  if (betSprite)
    betSprite->set_sprite(nullptr);
  bet = 0;
  SetText(betText, FormatMoney(bet, ZeroText::kEmpty));
  CheckChips();
}

void Game2::LastBetBtn() {
  if (status != Status::Bet || !isLastBtnClickable)
    return;
  const int32_t last = ReadStoredInt(engine().prefs(), keys::kLastBet, 0);
  // A stored stake below 1 (never written by the table) places nothing.
  if (last <= 0)
    return;
  // Chips already placed go back to the balance first: the last bet replaces them whole.
  const int64_t available = int64_t{myMoney} + bet;
  if (available >= last) {
    if (betText)
      betText->set_enabled(true);
    myMoney = SaturateToChips(available - last);
    bet = last;
    SetText(betText, FormatMoney(bet, ZeroText::kEmpty));
    const int image = ChipImageFor(bet);
    if (betSprite && image >= 0 && static_cast<size_t>(image) < chips.size())
      betSprite->set_sprite(chips[static_cast<size_t>(image)]);
    UpdateMoneyText();
    CheckChips();
  }
  isLastBtnClickable = false;
}

void Game2::x2btn() {
  if (status != Status::Bet)
    return;
  PlayButtonSound();
  if (bet <= 0 || myMoney < bet)
    return;
  myMoney = SaturatingSubtract(myMoney, bet);
  bet = SaturateToChips(int64_t{bet} * 2);
  UpdateMoneyText();
  SetText(betText, FormatMoney(bet, ZeroText::kEmpty));
  CheckChips();
  isLastBtnClickable = false;
}

void Game2::AutoBtn() {
  AutoBet = !AutoBet;
  if (AutoBetParent.size() >= 2) {
    SetActive(AutoBetParent[0], !AutoBet);
    SetActive(AutoBetParent[1], AutoBet);
  }
}

void Game2::DealBtn() {
  PlayButtonSound();
  if (status != Status::Bet || bet <= 0 || leaving_)
    return;
  engine::PreferenceStore& prefs = engine().prefs();
  if (!panels.empty())
    SetActive(panels[0], false);
  prefs.SetInt(keys::kMoney, myMoney);
  prefs.Save();
  SetText(startInfoText, "");
  status = Status::Wait;
  settled_ = false;
  hand_ended_ = false;
  SetActive(chipParent, false);
  StartRoutine(StartGame());
}

}  // namespace velmora
