// Game2: the deal, the player's natural, insurance and the dealer's peek; the player's turn, the
// dealer's play and the settlement of an unsplit hand.
#include <string>

#include "legacy_table/Card2.hpp"
#include "legacy_table/Game2.hpp"
#include "platform/store/preference_store.hpp"
#include "shared/card_id.hpp"
#include "shared/chip_amount.hpp"
#include "shared/format.hpp"
#include "shared/pref_keys.hpp"

namespace velmora {
namespace {

// The natural's banner is the graphic of this child of checkScore.
constexpr int kNaturalBanner = 2;

}  // namespace

// --- the deal

engine::Routine Game2::StartGame() {
  SetText(startInfoText, "");
  co_await engine::Wait(0.5f);
  engine().prefs().SetInt(keys::kLastBet, bet);
  engine().prefs().Save();
  computerCards.clear();
  // Fixed places of the deck, so a deck deals the same two hands every time: each card is the
  // one at index i of the deck as it stands then.
  const engine::Vec2 slots[4] = {card0pos, card1pos, card2pos, card3pos};
  for (size_t i = 0; i < 4; ++i) {
    DealCard(i, slots[i], i % 2 == 0 ? myCards : computerCards);
    co_await engine::Wait(0.3f);
  }
  // All four have landed and been scored by now.
  if (myScore == 21) {
    status = Status::BJCheck;
    Blackjack(0);
  } else if (computerScore == 1) {
    SetActive(InsurePanels, true);
  } else if (computerScore == 10) {
    Blackjack(3);
  } else {
    StartRoutine(myTurn());
  }
}

void Game2::Blackjack(int id) {
  if (id == 3) {
    StartRoutine(BJCheck2());
  } else if (id == 0) {
    status = Status::Win;
    StartRoutine(BJCheck1());
    SetBannerGraphic(kNaturalBanner, true);
  }
}

engine::Routine Game2::BJCheck1() {
  co_await engine::Wait(1.0f);
  Card2* hole = HoleCard();
  if (hole != nullptr)
    hole->BJOpenCard();
  SetBannerGraphic(kNaturalBanner, false);
  if (computerCards.size() >= 2 && IsNatural(computerCards[0].get(), hole)) {
    WinMoney = SaturatingAdd(WinMoney, bet);
    SetText(ResultText, "PUSH");
    Credit(WinMoney);
  } else {
    // 3:2, rounded down.
    const int32_t winnings = SaturateToChips(int64_t{bet} + int64_t{bet} * 5 / 10);
    WinMoney = SaturatingAdd(winnings, bet);
    Credit(WinMoney);
    SetText(ResultText, "WON\n" + std::to_string(winnings));
  }
  StartRoutine(RestartGame());
}

// --- insurance and the peek

void Game2::Insure() {
  // The whole bet must be covered, although insurance costs half of it; unlike the main table,
  // a short balance opens the no-money popup, and no chip flies.
  if (myMoney < bet) {
    SetActive(noMoneyPop, true);
    return;
  }
  if (insurebetSprite && betSprite)
    insurebetSprite->set_sprite(betSprite->sprite());
  insurebet = SaturatingAdd(insurebet, bet / 2);
  myMoney = SaturatingSubtract(myMoney, insurebet);
  SetActive(InsurePanels, false);
  insure = true;
  Blackjack(3);
}

void Game2::DontBtn() {
  SetText(Nomoneyinsure, "");
  SetActive(InsurePanels, false);
  Blackjack(3);
}

engine::Routine Game2::BJCheck2() {
  // Unlike the main table's peek, insurance pays back only the bet, and a dealer natural goes
  // straight to the hand end rather than through Lose.
  status = Status::Wait;
  co_await engine::Wait(0.5f);
  Card2* hole = HoleCard();
  if (hole == nullptr)
    co_return;
  engine::Ref<Card2> hole_card(hole);
  hole->DealerBJCheck();
  // Decided from the values before the hole card turns.
  const bool ace_up_ten_down = computerHiddenScore == 10 && computerA;
  const bool ten_up_ace_down = computerHiddenScore == 1 && computerScore == 10;
  if (!ace_up_ten_down && !ten_up_ace_down) {
    // No dealer natural: an insurance stake is lost.
    StartRoutine(myTurn());
    co_return;
  }
  co_await engine::Wait(1.5f);
  if (ace_up_ten_down && insure)
    Credit(bet);
  if (hole_card)
    hole_card->DealerBJ();
  SetText(ResultText, "DEALER WINS");
  StartRoutine(RestartGame());
}

// --- the player's turn

engine::Routine Game2::myTurn() {
  SetActive(myScoreBoard, true);
  SetActive(computerScoreBoard, true);
  co_await engine::NextFrame();
  ScaleHand(myCards, 0);
  co_await engine::Wait(1.3f);
  OpenPanels(1);
  MoveBoard(myscoreboard, {89.0f, 70.0f}, 0.5f);
  co_await engine::Wait(0.5f);
  status = Status::Ready;
}

void Game2::HitBtn() {
  if (status != Status::Ready)
    return;
  SetText(Nomoneyinsure, "");
  if (Split == 0)
    StartRoutine(GetNewCard(0));
  else if (Split == 1)
    StartRoutine(GetNewCard1(0));
  else if (Split == 2)
    StartRoutine(GetNewCard2(0));
}

void Game2::StayBtn() {
  if (status != Status::Ready)
    return;
  SetText(Nomoneyinsure, "");
  status = Status::Result;
  if (Split == 0)
    StartRoutine(DealerTurn());
  else if (Split == 1)
    StartRoutine(myTurn2());
  else if (Split == 2)
    StartRoutine(DealerTurn2());
}

void Game2::DoubleBtn() {
  // A split's two hands are played on their own stakes and cards, which a double does not know.
  if (status != Status::Ready || Split != 0)
    return;
  // Counted for the mission even when the double is refused below.
  missiondouble = true;
  if (myMoney < bet) {
    SetActive(noMoneyPop, true);
    return;
  }
  myMoney = SaturatingSubtract(myMoney, bet);
  bet = SaturateToChips(int64_t{bet} * 2);
  SetText(betText, FormatMoney(bet, ZeroText::kEmpty));
  StartRoutine(GetNewCard(1));
}

// --- drawing during an unsplit hand: 0 a hit, 1 the double's card, 2 the dealer's draw

engine::Routine Game2::GetNewCard(int id) {
  if (status != Status::Result)
    status = Status::Wait;
  co_await engine::Wait(0.25f);

  if (id == 2) {
    engine::Ref<Card2> drawn(DrawCard(Draw::kDealer));
    // It has landed and its landing refreshed the dealer's total.
    co_await engine::Wait(0.7f);
    if (drawn)
      computerScore += drawn->score;
    SetText(computerScoreText, std::to_string(computerScore));
    if (computerScore > 21)
      Win(0);
    else if (computerScore <= 16)
      StartRoutine(GetNewCard(2));
    else
      CheckScores();
    co_return;
  }

  DrawCard(Draw::kMainHand);
  if (id == 1) {
    // The doubled hand gets exactly this card.
    status = Status::Result;
    co_await engine::Wait(1.0f);
    TurnHoleCard();
    if (myScore > 21) {
      SetText(BustText, "BUST");
      SettleHand();
    }
    co_return;
  }

  if (myscoreboard)
    MoveBoard(myscoreboard, {myscoreboard->anchored_position.x + 20.0f, 70.0f}, 0.1f);
  co_await engine::Wait(0.3f);
  if (myScore > 21) {
    SetText(BustText, "BUST");
    SettleHand();
    co_await engine::Wait(1.0f);
    TurnHoleCard();
  } else if (myScore == 21) {
    co_await engine::Wait(1.0f);
    TurnHoleCard();
  } else {
    co_await engine::Wait(0.3f);
    status = Status::Ready;
  }
}

// --- the dealer's turn

engine::Routine Game2::DealerTurn() {
  if (myscoreboard) {
    MoveBoard(myscoreboard, {myscoreboard->anchored_position.x - 20.0f, 65.0f}, 0.2f,
              engine::Ease::kInOutSine);
  }
  co_await engine::NextFrame();
  ScaleHand(myCards, 1);
  // At Result the soft totals become final.
  RefreshScores();
  co_await engine::Wait(1.0f);
  TurnHoleCard();
}

void Game2::CardOpened() {
  if (computerA) {
    // The status was not Result when the hole card's refresh ran.
    if (computerScore + 10 <= 21)
      computerScore += 10;
    SetText(computerScoreText, std::to_string(computerScore));
  }
  if (Split == 0) {
    // The dealer does not draw against a hand of 21 or more.
    if (computerScore <= 16 && myScore <= 20)
      StartRoutine(GetNewCard(2));
    else
      CheckScores();
  } else if (Split == 2) {
    if (computerScore >= 17)
      StartRoutine(resultSplit());
    else if (myScore < 21 || myScore2 < 21)
      StartRoutine(GetNewCard3(2));
    else
      StartRoutine(resultSplit());
  }
}

// --- settling the main hand. Every stake left the balance when it was placed, so a win
// credits twice the stake, a push the stake, and a loss or a bust nothing.

void Game2::CheckScores() {
  if (Split != 0)
    return;
  const int player = myScore;
  const int dealer = computerScore;
  if (dealer < player) {
    if (player > 21)
      Bust();
    else
      Win(0);
  } else if (dealer == player) {
    Push(0);
  } else if (dealer <= 21) {
    Lose(0);
  } else {
    Win(0);
  }
}

void Game2::Credit(int32_t amount) {
  myMoney = SaturatingAdd(myMoney, amount);
}

// Missions 1 and 2 count won hands; mission 2 only doubled ones.
void Game2::MarkWon() {
  if (missionValue == 1 || (missionValue == 2 && missiondouble))
    missionwin = true;
}

void Game2::Win(int id) {
  if (id < 0 || id > 2)
    return;
  WinMoney = SaturateToChips(int64_t{bet} * 2);
  status = Status::Win;
  const engine::Ref<engine::Label>& label =
      id == 1 ? ResultText1 : (id == 2 ? ResultText2 : ResultText);
  SetText(label, "WON\n" + std::to_string(bet));
  Credit(WinMoney);
  MarkWon();
  if (id == 0)
    StartRoutine(RestartGame());
}

void Game2::Lose(int id) {
  if (id < 0 || id > 2)
    return;
  status = Status::Lose;
  if (id == 0) {
    SetText(ResultText, "DEALER WINS");
    StartRoutine(RestartGame());
  } else {
    SetText(id == 1 ? ResultText1 : ResultText2, "LOSE");
  }
}

void Game2::Push(int id) {
  if (id < 0 || id > 2)
    return;
  WinMoney = bet;
  status = Status::Push;
  const engine::Ref<engine::Label>& label =
      id == 1 ? ResultText1 : (id == 2 ? ResultText2 : ResultText);
  SetText(label, "PUSH");
  Credit(WinMoney);
  if (id == 0)
    StartRoutine(RestartGame());
}

void Game2::Bust() {
  if (Split == 1) {
    PlaceBustText1();
    SetText(BustText1, "BUST");
    RefreshScores1();
    StartRoutine(myTurn2());
  } else if (Split == 2) {
    SetText(BustText2, "BUST");
    RefreshScores2();
    StartRoutine(DealerTurn2());
  } else {
    SetText(BustText, "BUST");
    RefreshScores();
    if (Card2* hole = HoleCard(); hole != nullptr && hole->face_down())
      hole->OpenCard();
    StartRoutine(RestartGame());
  }
}

}  // namespace velmora
