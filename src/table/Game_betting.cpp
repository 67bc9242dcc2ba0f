// Game: betting (chips, Clear, Last bet, x2, Deal), the auto toggle and the automatic rebet.
#include <algorithm>
#include <string>

#include "collection/PopupController.hpp"
#include "lobby/MissionUi.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/tween/tween.hpp"
#include "platform/store/preference_store.hpp"
#include "shared/chip_amount.hpp"
#include "shared/format.hpp"
#include "shared/pref_keys.hpp"
#include "shared/stage_table.hpp"
#include "table/Game.hpp"
#include "table/TableSound.hpp"
#include "table/TableStore.hpp"
#include "table/chipMove.hpp"

namespace velmora {
namespace {

using engine::Vec3;
namespace tween = engine::tween;

void RefreshBoxPopup(const engine::Ref<PopupController>& popup) {
  if (popup)
    popup->UpdateImages();
}

}  // namespace

// --- chips

engine::Vec3 Game::SpotPosition(const engine::Ref<engine::SpriteRenderer>& spot) const {
  // A missing spot yields the origin instead of failing, so chip effects still run without it.
  return spot ? spot->transform().position() : Vec3{};
}

// An index outside the children logs a warning and gives the origin; the bet itself goes on, only
// the chip's starting point is off.
engine::Vec3 Game::ChipButtonPosition(int index) const {
  if (!chipParent || index < 0 || index >= chipParent->child_count()) {
    engine::Log::Warning("Game: chipParent has no chip button " + std::to_string(index) + ".");
    return {};
  }
  return chipParent->child(index)->transform().position();
}

// Builds a chip under the Canvas and returns it only when it is complete. Without a Canvas, or
// with a prefab lacking one of the two components, the result is null, so callers must test it. A
// null sprite is accepted.
chipMove* Game::MakeChip(Vec3 position, std::shared_ptr<engine::Sprite> sprite, int sorting_order,
                         Vec3 scale) {
  engine::GameObject* canvas = engine().Find("Canvas", true);
  if (canvas == nullptr) {
    engine::Log::Error("Game: no object named Canvas for the chips.");
    return nullptr;
  }
  engine::GameObject* object = engine().Instantiate(chipPrefab, position, canvas);
  auto* mover = object->GetComponent<chipMove>();
  auto* renderer = object->GetComponent<engine::SpriteRenderer>();
  if (mover == nullptr || renderer == nullptr) {
    engine::Log::Error("Game: chipPrefab has no chipMove or sprite renderer.");
    // The half-usable object is destroyed here, because the caller gets null and would have no way
    // to remove it.
    engine().Destroy(object);
    return nullptr;
  }
  object->transform().set_local_scale(scale);
  renderer->set_sprite(std::move(sprite));
  renderer->set_sorting_order(sorting_order);
  return mover;
}

// The chip values are reloaded from the current stage before the status test, so LastBetBtn also
// finds the list filled after a press that was refused.
void Game::ChipBtn(int id) {
  chip.assign(StageTable(stage).chip_values.begin(), StageTable(stage).chip_values.end());
  if (status != Status::Bet)
    return;
  // This range check is the only guard for moreBetCheck, which indexes chip without testing.
  if (id < 0 || id >= static_cast<int>(chip.size())) {
    engine::Log::Warning("Game: there is no chip button " + std::to_string(id) + ".");
    return;
  }
  moreBetCheck(id);
  // Started on every accepted press, even one that moreBetCheck turns down for lack of money.
  StartRoutine(StatusChange());
  isx2betBtnClickable = true;
}

// Moves chips from the balance to the bet, at most up to maxBet. With maxBet 500, bet 450, balance
// 300 and a 100 chip, the bet becomes 500 and the balance 300 + 450 - 500 = 250, so only 50 is
// taken.
void Game::moreBetCheck(int id) {
  const int32_t value = chip[static_cast<size_t>(id)];
  if (myMoney < value) {
    StartRoutine(ParticleSetOFF(0));
    return;
  }
  PlayTableSound("chip");
  ++chipSortoder;
  // Added in 64 bits, so the comparison with the limit cannot overflow.
  if (int64_t{bet} + value <= maxBet) {
    bet = SaturatingAdd(bet, value);
    myMoney = SaturatingSubtract(myMoney, value);
  } else {
    const int32_t old_bet = bet;
    bet = maxBet;
    myMoney = SaturateToChips(int64_t{myMoney} + old_bet - maxBet);
    // The bet was already at or above the limit, so no chip flies. Returning here also leaves
    // status at Bet.
    if (old_bet >= maxBet) {
      // A stake carried over from a richer table was cut to the limit: show what is left.
      if (old_bet > maxBet) {
        UpdateMoneyText();
        SetText(betText, FormatMoney(bet, ZeroText::kEmpty));
      }
      ShowMaximumBetNotice();
      return;
    }
  }
  if (chipMove* flying =
          MakeChip(ChipButtonPosition(id), chips.size() > size_t(id) ? chips[size_t(id)] : nullptr,
                   chipSortoder, betSprite ? betSprite->transform().local_scale() : Vec3::One())) {
    flying->betChip();
  }
  UpdateMoneyText();
  StartRoutine(betSpriteChnge(id));
  SetText(betText, FormatMoney(bet, ZeroText::kEmpty));
  // Blocks further chips, Clear and Deal until StatusChange restores Bet half a second after the
  // press.
  status = Status::Wait;
  RefreshBoxPopup(PopupController);
}

// Compares deal counters because status alone cannot tell who set Wait. A chip press at the limit
// leaves status at Bet. If Deal is pressed 0.2 seconds later, this routine wakes during the hand,
// finds deals_ changed and must not reopen betting.
engine::Routine Game::StatusChange() {
  const uint64_t deals_before = deals_;
  co_await engine::Wait(0.5f);
  // A deal pressed meanwhile owns the status now.
  if (deals_ == deals_before && !leaving_)
    status = Status::Bet;
}

// The delay is shorter than the half second in StatusChange, so after an ordinary chip press the
// sprite is set while Clear is still refused.
engine::Routine Game::betSpriteChnge(int id) {
  co_await engine::Wait(0.35f);
  if (betSprite && id >= 0 && static_cast<size_t>(id) < chips.size()) {
    betSprite->set_sprite(chips[static_cast<size_t>(id)]);
  }
}

void Game::ShowMaximumBetNotice() {
  SetText(maxBetText, "Maximum Bet: " + FormatMoney(maxBet, ZeroText::kEmpty));
  Invoke("maxBetTextDisable", 1.5f, [this] { maxBetTextDisable(); });
}

void Game::maxBetTextDisable() {
  SetText(maxBetText, "");
}

// --- Clear, Last bet, x2

void Game::PlaceBettingLayout() {
  // Reverses the moves made by DealBtn, for example the background from 40 back to 280. Positions
  // changed in one of the two methods need a matching change in the other.
  if (betSprite)
    tween::LocalMove(betSprite->transform(), {0.0f, 163.0f, 0.0f}, 0.5f);
  if (betSprite1)
    tween::LocalMoveY(betSprite1->transform(), -250.0f, 0.5f);
  if (betSprite2)
    tween::LocalMoveY(betSprite2->transform(), -250.0f, 0.5f);
  if (betText)
    tween::LocalMove(betText->transform(), {0.0f, 45.0f, 0.0f}, 0.5f);
  if (BG)
    tween::LocalMoveY(BG->transform(), 280.0f, 0.5f);
  SetActive(chipParent, true);
}

void Game::ClearBetBtn() {
  // Clear, Last bet and x2 only act while betting, so no stake in play can be taken back.
  if (status != Status::Bet)
    return;
  PlayTableSound("button");
  // A hidden chipParent is the sign that the table still has its in-hand layout. This is how the
  // calls from AutoCheck bring the betting layout back.
  if (chipParent && !chipParent->active_self())
    PlaceBettingLayout();
  // The refund must precede the zeroing of bet, or the stake would be lost.
  myMoney = SaturatingAdd(myMoney, bet);
  UpdateMoneyText();
  if (betSprite)
    betSprite->set_sprite(nullptr);
  bet = 0;
  // Counts up when the stake is replaced as a whole or dealt: here, in LastBetBtn and in DealBtn.
  // Single chips and x2 leave it alone.
  ++stake_round_;
  SetText(betText, FormatMoney(bet, ZeroText::kEmpty));
  RefreshBoxPopup(PopupController);
  isx2betBtnClickable = true;
  UpdateMoneyText();
}

// Replaces the current stake by the stored one. With balance 900, 100 already placed and a last
// bet of 300, available is 1000, the balance becomes 700 and the bet 300.
void Game::LastBetBtn() {
  if (status != Status::Bet)
    return;
  const int32_t last = ReadStoredInt(engine().prefs(), keys::kLastBet, 0);
  if (last <= 0)
    return;
  if (!isLastBtnClickable) {
    isx2betBtnClickable = true;
    UpdateMoneyText();
    return;
  }
  // Chips already placed in this betting phase count toward the last bet: they go back to the
  // balance and the last bet replaces them whole.
  const int64_t available = int64_t{myMoney} + bet;
  if (available >= last) {
    PlayTableSound("chip");
    if (betText) {
      betText->set_enabled(true);
      betText->game_object().SetActive(true);
    }
    myMoney = SaturateToChips(available - last);
    bet = last;
    ++stake_round_;
    SetText(betText, FormatMoney(bet, ZeroText::kEmpty));
    int largest = -1;
    // Finds the largest chip that fits the bet, whatever order the list is in. With chips of 5, 25
    // and 100 and a bet of 60, index 1 is chosen. If none fits, the bet still stands but no chip
    // flies.
    for (size_t i = 0; i < chip.size(); ++i) {
      if (chip[i] <= bet && (largest < 0 || chip[i] > chip[static_cast<size_t>(largest)])) {
        largest = static_cast<int>(i);
      }
    }
    if (largest >= 0) {
      auto sprite = static_cast<size_t>(largest) < chips.size()
                        ? chips[static_cast<size_t>(largest)]
                        : nullptr;
      if (chipMove* flying =
              MakeChip({0.0f, -4.0f, 0.0f}, sprite, chipSortoder,
                       betSprite ? betSprite->transform().local_scale() : Vec3::One())) {
        flying->betChip();
      }
      StartRoutine(betSpriteChnge(largest));
    }
  }
  // Also reached when the balance was too small, so a failed try uses up the button for this
  // betting phase.
  isLastBtnClickable = false;
  isx2betBtnClickable = true;
  UpdateMoneyText();
}

void Game::x2btn() {
  if (status != Status::Bet)
    return;
  if (!isx2betBtnClickable || bet <= 0)
    return;
  // The balance must cover a full second stake, even where the limit would take less of it.
  if (myMoney < bet)
    return;
  PlayTableSound("button");
  // With maxBet 500, bet 300 and balance 400, doubling would give 600, so the bet stops at 500 and
  // the balance becomes 400 + 300 - 500 = 200.
  if (int64_t{bet} * 2 > maxBet) {
    const int32_t old_bet = bet;
    bet = maxBet;
    myMoney = SaturateToChips(int64_t{myMoney} + old_bet - maxBet);
    UpdateMoneyText();
    SetText(betText, FormatMoney(bet, ZeroText::kEmpty));
    ShowMaximumBetNotice();
  } else {
    // Subtracted before bet changes, because the amount to pay is the old stake.
    myMoney = SaturatingSubtract(myMoney, bet);
    bet = SaturateToChips(int64_t{bet} * 2);
    UpdateMoneyText();
    SetText(betText, FormatMoney(bet, ZeroText::kEmpty));
    if (chipMove* flying =
            MakeChip(ChipButtonPosition(2), betSprite ? betSprite->sprite() : nullptr, chipSortoder,
                     betSprite ? betSprite->transform().local_scale() : Vec3::One())) {
      flying->betChip();
    }
  }
  RefreshBoxPopup(PopupController);
}

// --- Deal and auto

void Game::DealBtn() {
  // The only way from betting into a hand. An empty stake or a table being left is refused, and
  // the Wait set further down refuses a second press.
  if (status != Status::Bet || bet <= 0 || leaving_)
    return;
  ++deals_;
  ++stake_round_;
  dealt_ = true;
  // The stake was taken off myMoney while betting, so it is added back here: 900 left with 100
  // staked gives 1000.
  balance_before_hand_ = SaturatingAdd(myMoney, bet);
  engine::PreferenceStore& prefs = engine().prefs();
  PlayTableSound("button");
  if (!panels.empty())
    SetActive(panels[0], false);
  // Stores the balance with the stake already deducted and saves it before any card is dealt.
  prefs.SetInt(keys::kMoney, myMoney);
  prefs.Save();
  if (betSprite)
    tween::LocalMove(betSprite->transform(), {0.0f, -150.0f, 0.0f}, 0.5f);
  if (betSprite1)
    tween::LocalMoveY(betSprite1->transform(), -500.0f, 0.5f);
  if (betSprite2)
    tween::LocalMoveY(betSprite2->transform(), -500.0f, 0.5f);
  if (betText)
    tween::LocalMove(betText->transform(), {0.0f, -245.0f, 0.0f}, 0.5f);
  if (BG)
    tween::LocalMoveY(BG->transform(), 40.0f, 0.5f);
  if (StartinfoUI) {
    engine::Ref<engine::GameObject> info = StartinfoUI;
    tween::Scale(info->transform(), 0.0f, 0.1f)
        .SetEase(engine::Ease::kInOutExpo)
        .OnComplete([info] {
          if (info)
            info->SetActive(false);
        });
  }
  status = Status::Wait;
  prefs.Save();
  if (PopupController)
    PopupController->HidePopup();
  SetActive(chipParent, false);
  StartRoutine(StartGame());
}

// Only flips the flag and its two icons. AutoCheck reads the flag once, before its waits, so a
// press during those waits counts from the next round.
void Game::AutoBtn() {
  AutoBet = !AutoBet;
  if (AutoBetParent.size() >= 2) {
    SetActive(AutoBetParent[0], !AutoBet);
    SetActive(AutoBetParent[1], AutoBet);
  }
}

// Chooses how betting reopens. Auto with enough money rebets and deals, auto without enough opens
// an empty betting panel, and manual play puts the last bet down but leaves Deal to the player.
engine::Routine Game::AutoCheck(float DelayTime) {
  const int32_t last = ReadStoredInt(engine().prefs(), keys::kLastBet, bet);
  if (AutoBet && last > 0 && myMoney >= last) {
    if (panels.size() > 1)
      SetActive(panels[1], false);
    co_await engine::Wait(DelayTime + (isshuffling ? 2.5f : 1.3f));
    LastBetBtn();
    // One second between rebet and deal lets the chip and the betSpriteChnge delay of 0.35 seconds
    // finish first.
    co_await engine::Wait(1.0f);
    DealBtn();
    // Whatever kept the rebet from being dealt, the player gets the betting panel back.
    if (status == Status::Bet) {
      OpenPanels(0);
      ClearBetBtn();
    }
  } else if (AutoBet) {
    co_await engine::Wait(1.3f);
    OpenPanels(0);
    ClearBetBtn();
  } else {
    co_await engine::Wait(1.3f);
    if (myMoney >= last) {
      LastBetBtn();
      OpenPanels(0);
    } else {
      // No rebet is possible: betting starts from an empty stake.
      OpenPanels(0);
      ClearBetBtn();
    }
  }
}

// Expects the reward to be in myMoney already and replays the gain on the label. With a balance of
// 1500 and a reward of 200, it counts from 1300 to 1500. The subtraction is done in 64 bits, so it
// cannot overflow.
void Game::missionCountupmoney() {
  const int reward = MissionUi::Instance ? MissionUi::Instance->missionRewardsmoney : 0;
  StartRoutine(
      countUpMoney(static_cast<float>(myMoney), static_cast<float>(int64_t{myMoney} - reward)));
}

}  // namespace velmora
