#include "table/sidebet.hpp"

#include <algorithm>
#include <string>

#include "lobby/Popupbalck.hpp"
#include "platform/engine/log.hpp"
#include "shared/chip_amount.hpp"
#include "table/Game.hpp"

namespace velmora {
namespace {

void Show(const engine::Ref<engine::Label>& label, std::string text) {
  if (label)
    label->set_text(std::move(text));
}

}  // namespace

void sidebet::Start() {
  sidebetmoney = 1;
  sidebetting = false;
  sidebetComplete = false;
  status = Status::popup;
  sidebetRule = 1;
  Show(sideBetWinMoneyText, "");
}

void sidebet::sideBetActive() {
  if (sidebetComplete)
    return;
  Show(sideBetText, "$" + std::to_string(sidebetmoney));
  sidebetting = true;
  sidebetComplete = false;
  status = Status::betting;
}

void sidebet::sideBetting() {
  if (status == Status::popup) {
    infoPopup();
    return;
  }
  if (sidebetting && !sidebetComplete)
    PlaceStake();
}

void sidebet::sideBetAutoBet() {
  sidebetting = true;
  sidebetComplete = false;
  status = Status::betting;
  PlaceStake();
}

void sidebet::infoPopup() {
  if (sidebetting)
    return;
  if (popUpinfo.Check("sidebet: popUpinfo"))
    popUpinfo->SetActive(true);
  if (Popupbalck::Instance.Check("sidebet: Popupbalck::Instance"))
    Popupbalck::Instance->OnEnable();
}

void sidebet::popUpDeactivate() {
  if (popUpinfo)
    popUpinfo->SetActive(false);
  sidebetmoney = 0;
}

void sidebet::sideBetDeActive() {
  Show(sideBetText, "?");
  ReturnStake();
  sidebetComplete = false;
  ClearSprite();
  status = Status::popup;
  sidebetting = false;
}

void sidebet::sidebetInit() {
  ClearSprite();
  sidebetting = false;
  sidebetComplete = false;
  Show(sideBetWinMoneyText, "");
}

void sidebet::sideBetCheck() {
  const Game* game = Game::Instance.get();
  if (game == nullptr || game->cardNameArray1.empty())
    return;
  if (game->cardNameArray1.front() == "bS")
    ++sideBetcheckCount;
}

void sidebet::sidebetoff() {
  Show(sideBetText, "");
}

// The stake joins the main bet, so it is settled with the main hand. Only while betting, and
// only what the balance covers: otherwise the stake would come from nowhere.
void sidebet::PlaceStake() {
  if (!Game::Instance.Check("sidebet: Game::Instance"))
    return;
  Game& game = *Game::Instance;
  if (game.status != Game::Status::Bet) {
    engine::Log::Info("sidebet: no side stake outside betting.");
    return;
  }
  if (game.myMoney < sidebetmoney) {
    engine::Log::Info("sidebet: the balance does not cover the side stake.");
    return;
  }
  const int32_t before = game.bet;
  game.bet = SaturatingAdd(game.bet, sidebetmoney);
  const int32_t added = game.bet - before;
  game.myMoney = SaturatingSubtract(game.myMoney, added);
  if (staked_round_ != game.stake_round()) {
    staked_round_ = game.stake_round();
    staked_ = 0;
  }
  staked_ = SaturatingAdd(staked_, added);

  Show(sideBetText, "");
  if (sideBetSprite)
    sideBetSprite->set_sprite(game.chips.empty() ? nullptr : game.chips.front());
  sidebetComplete = true;
}

// A stake that was dealt has been played and stays with the hand's result; one that Clear or
// Last bet gave back is in the balance already. Either way the table holds a new stake now.
void sidebet::ReturnStake() {
  const int32_t staked = staked_;
  staked_ = 0;
  Game* game = Game::Instance.get();
  if (game == nullptr || staked <= 0 || game->status != Game::Status::Bet ||
      staked_round_ != game->stake_round()) {
    return;
  }
  const int32_t back = std::min(staked, std::max(game->bet, 0));
  game->bet -= back;
  game->myMoney = SaturatingAdd(game->myMoney, back);
}

void sidebet::ClearSprite() {
  if (sideBetSprite)
    sideBetSprite->set_sprite(nullptr);
}

}  // namespace velmora
