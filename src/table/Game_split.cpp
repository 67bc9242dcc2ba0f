// Game: split hands. A pair of equal values splits once into two hands, played one after the
// other, then the dealer plays against both and each hand is settled on its own.
#include <string>

#include "platform/engine/tween/tween.hpp"
#include "shared/card_id.hpp"
#include "shared/chip_amount.hpp"
#include "shared/format.hpp"
#include "table/Card.hpp"
#include "table/Game.hpp"
#include "table/HandFan.hpp"
#include "table/TableSound.hpp"
#include "table/VoiceDef.hpp"
#include "table/betTextMove.hpp"
#include "table/chipMove.hpp"

namespace velmora {
namespace {

using engine::Vec3;
namespace tween = engine::tween;

// Splits a card id into the parts around its hyphens: "bC-10" gives "bC" and "10". An id with no
// hyphen comes back whole as the only part, and an empty one gives a single empty part, so the
// result has at least one element.
std::vector<std::string> SplitAtHyphen(const std::string& card_id) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t hyphen = card_id.find('-', start);
    // After the last hyphen the search returns npos, so the length is far too large; substr clamps
    // it to the end of the string.
    parts.push_back(card_id.substr(start, hyphen - start));
    if (hyphen == std::string::npos)
      break;
    start = hyphen + 1;
  }
  return parts;
}

void Voice() {
  if (VoiceDef::Instance)
    VoiceDef::Instance->voice();
}

void SlideBetText(const engine::Ref<engine::Label>& label, int id) {
  if (!label)
    return;
  if (auto* mover = label->game_object().GetComponent<betTextMove>())
    mover->BetTextSplitMove(id);
}

}  // namespace

// Splits only while the table waits for the player, with exactly two cards of equal RankValue.
// Each hand keeps one card, the second stake is taken, and myTurn1 starts the chain that runs
// through myTurn2 to the dealer.
void Game::SplitBtn() {
  if (status != Status::Ready)
    return;
  if (Split == 0 && myCards.size() >= 2 && myCards[0] && myCards[1]) {
    cardNameArray1 = SplitAtHyphen(myCards[0]->card_id());
    cardNameArray2 = SplitAtHyphen(myCards[1]->card_id());
    cardNameNum1 = RankValue(RankOf(myCards[0]->card_id()));
    cardNameNum2 = RankValue(RankOf(myCards[1]->card_id()));
    // The first stake has already left the balance, so what remains must cover a second one of the
    // same size.
    if (cardNameNum1 == cardNameNum2 && myMoney >= bet) {
      if (myCards.size() > 2) {
        SetActive(SurrenderBtn, false);
      } else {
        isHitBtnClickable = false;
        // Leaving Ready makes a second press return at the top while the cards are still moving.
        status = Status::Wait;
        SetActive(myScoreBoard, false);
        // An earlier split's results must not leak into this one.
        status1 = Status1::Win1;
        status2 = Status2::Win2;

        myCards[0]->cardScale(1);
        myA = false;
        // The card joins the second hand before it is erased from the first. From here each hand
        // holds one card, which the [0] accesses below rely on.
        myCards2.push_back(myCards[1]);
        myCards.erase(myCards.begin() + 1);

        myscoreboard = myScoreBoard ? myScoreBoard->rect_transform() : nullptr;
        if (myscoreboard) {
          tween::AnchorPos(*myscoreboard, {-447.0f, -350.0f}, 0.5f)
              .SetEase(engine::Ease::kInOutQuint);
        }
        if (betSprite1 && betSprite) {
          // The first stack takes over the picture and scale before betSprite is cleared below;
          // betChip2made and betSpriteChnge2 then read them from betSprite1.
          betSprite1->set_sprite(betSprite->sprite());
          betSprite1->transform().set_local_scale(betSprite->transform().local_scale());
          betSprite1->transform().set_position(betSprite->transform().position());
        }
        if (betSprite2 && betSprite) {
          betSprite2->transform().set_position(betSprite->transform().position());
        }
        if (betSprite)
          betSprite->set_sprite(nullptr);

        myCards[0]->SplitCardMove(0);
        SlideBetText(betText, 0);
        if (betSprite1) {
          tween::LocalMove(betSprite1->transform(), {-200.0f, -145.0f, 0.0f}, 0.5f)
              .SetEase(engine::Ease::kLinear);
        }
        myCards2[0]->cardScale(1);
        myCards2[0]->SplitCardMove(1);

        betChip2made();
        StartRoutine(betSpriteChnge2());
        if (betSprite2) {
          tween::LocalMove(betSprite2->transform(), {300.0f, -145.0f, 0.0f}, 0.5f)
              .SetEase(engine::Ease::kLinear);
        }
        SlideBetText(betText2, 1);

        // Bust picks its hand by this value: at 1 it marks the first hand lost and moves on to
        // myTurn2.
        Split = 1;
        bet1 = bet;
        bet2 = bet;
        // The second stake is paid here, like any other. From 500 with a bet of 100, the first
        // stake leaves 400 and this one 300; if both hands win, each credits 200 and the balance
        // ends at 700.
        myMoney = SaturatingSubtract(myMoney, bet);
        UpdateMoneyText();
        SetText(betText2, FormatMoney(bet2, ZeroText::kEmpty));
        // A pair of aces passes 1, which gives each hand one card and no further hits; other pairs
        // pass 0 and play on.
        StartRoutine(myTurn1(cardNameNum1 == 1 && cardNameNum2 == 1 ? 1 : 0));
        SetActive(SurrenderBtn, false);
      }
    }
  }
  RefreshScores1();
}

void Game::betChip2made() {
  if (chipMove* flying =
          MakeChip({-10.0f, -4.0f, 0.0f}, betSprite1 ? betSprite1->sprite() : nullptr, chipSortoder,
                   betSprite1 ? betSprite1->transform().local_scale() : Vec3::One())) {
    flying->betChip2(300.0f, -100.0f);
  }
}

engine::Routine Game::betSpriteChnge2() {
  // The second stack slides for 0.5 s from the split; its picture appears 0.35 s into that slide.
  co_await engine::Wait(0.35f);
  if (betSprite2 && betSprite1)
    betSprite2->set_sprite(betSprite1->sprite());
}

// --- the two hands' turns

engine::Routine Game::myTurn1(int id) {
  SetActive(myScoreBoard, true);
  isxdoubleBtnClickable = true;
  co_await engine::NextFrame();
  ScaleHand(myCards, 0);
  co_await engine::Wait(1.3f);
  OpenPanels(1);
  myscoreboard = myScoreBoard ? myScoreBoard->rect_transform() : nullptr;
  if (myscoreboard) {
    tween::AnchorPos(*myscoreboard, {-447.0f, -350.0f}, 0.5f).SetEase(engine::Ease::kInOutQuint);
  }
  co_await engine::Wait(0.5f);
  status = Status::Ready;
  StartRoutine(GetNewCard1(id));
}

// With id 0 the hand goes on after the card unless it reaches 21 or busts. With another id this is
// its last card, and the second hand's turn follows whatever the total.
engine::Routine Game::GetNewCard1(int id) {
  if (status1 != Status1::Result1)
    status = Status::Wait;
  co_await engine::Wait(0.25f);
  const std::string card_id = DrawToSplitHand(1);
  co_await engine::Wait(0.3f);

  if (id == 0) {
    // DrawToSplitHand appends the card after its own last refresh, so the total is refreshed again
    // before it is tested.
    RefreshScores1();
    if (myScore > 21) {
      SetText(BustText1, "BUST");
      co_await engine::Wait(1.0f);
      Bust();
      isHitBtnClickable = true;
      LeaveShoe(card_id);
    } else if (myScore == 21) {
      PlayTableSound("21");
      co_await engine::Wait(1.0f);
      StartRoutine(myTurn2());
      isHitBtnClickable = true;
      LeaveShoe(card_id);
    } else {
      co_await ReadyForNextHit(card_id);
    }
    co_return;
  }

  // A double's card or a split ace's one card: the first hand is done.
  RefreshScores1();
  status = Status::Result;
  if (myScore > 21) {
    // Bust is not called here: it would start myTurn2 itself, and the call below would then start
    // it a second time.
    SetText(BustText1, "BUST");
    co_await engine::Wait(1.0f);
  } else if (myScore == 21) {
    PlayTableSound("21");
    co_await engine::Wait(1.0f);
  } else {
    Voice();
    co_await engine::Wait(0.3f);
    status1 = Status1::Result1;
  }
  StartRoutine(myTurn2());
  isHitBtnClickable = true;
  isxdoubleBtnClickable = true;
  RefreshScores1();
  LeaveShoe(card_id);
}

engine::Routine Game::myTurn2() {
  RefreshScores2();
  status = Status::Wait;
  // Bust now acts on the second hand, and resultSplit settles only when this is 2.
  Split = 2;
  // The total shows beside the hand's cards from the first, not in the middle of the table.
  const engine::Vec2 beside{BoardBesideHand(kSplitHand2, myCards2.size()), -350.0f};
  if (engine::RectTransform* board = myScoreBoard2 ? myScoreBoard2->rect_transform() : nullptr)
    board->anchored_position = beside;
  SetActive(myScoreBoard2, true);
  co_await engine::NextFrame();
  ScaleHand(myCards, 1);
  ScaleHand(myCards2, 0);
  co_await engine::Wait(1.3f);
  OpenPanels(1);
  // DrawToSplitHand moves this board along with the second hand, and skips that while the pointer
  // is null.
  myscoreboard2 = myScoreBoard2 ? myScoreBoard2->rect_transform() : nullptr;
  if (myscoreboard2) {
    tween::AnchorPos(*myscoreboard2, beside, 0.5f).SetEase(engine::Ease::kInOutQuint);
  }
  co_await engine::Wait(0.5f);
  status = Status::Ready;
  StartRoutine(GetNewCard2(cardNameNum1 == 1 && cardNameNum2 == 1 ? 1 : 0));
}

// Mirrors GetNewCard1 for the second hand, except that a finished hand leads to DealerTurn2. On a
// bust with id 0, Bust starts that routine; the other endings start it here.
engine::Routine Game::GetNewCard2(int id) {
  if (status2 != Status2::Result2)
    status = Status::Wait;
  co_await engine::Wait(0.25f);
  RefreshScores2();
  const std::string card_id = DrawToSplitHand(2);
  co_await engine::Wait(0.3f);

  if (id == 0) {
    RefreshScores2();
    if (myScore2 > 21) {
      SetText(BustText2, "BUST");
      co_await engine::NextFrame();
      Bust();
      isHitBtnClickable = true;
      LeaveShoe(card_id);
    } else if (myScore2 == 21) {
      PlayTableSound("21");
      StartRoutine(DealerTurn2());
      co_await engine::NextFrame();
      isHitBtnClickable = true;
      LeaveShoe(card_id);
    } else {
      co_await ReadyForNextHit(card_id);
    }
    co_return;
  }

  RefreshScores2();
  status = Status::Result;
  if (myScore2 > 21 || myScore2 == 21) {
    if (myScore2 > 21) {
      SetText(BustText2, "BUST");
    } else {
      PlayTableSound("21");
    }
    co_await engine::Wait(1.0f);
    StartRoutine(DealerTurn2());
    isHitBtnClickable = true;
    RefreshScores2();
    LeaveShoe(card_id);
  } else {
    Voice();
    co_await engine::Wait(0.3f);
    status2 = Status2::Result2;
    StartRoutine(DealerTurn2());
    isHitBtnClickable = true;
    LeaveShoe(card_id);
  }
}

// --- the dealer against both hands

engine::Routine Game::DealerTurn2() {
  co_await engine::NextFrame();
  // Any Lose mark left by Bust is overwritten here. The final statuses are set again at
  // settlement, from the scores.
  status1 = Status1::Result1;
  status2 = Status2::Result2;
  ScaleHand(myCards2, 1);
  RefreshScores2();
  status = Status::Result;
  co_await engine::Wait(1.0f);
  if (Card* hole = HoleCard())
    hole->OpenCard();
}

engine::Routine Game::GetNewCard3(int id) {
  (void)id;  // always a dealer draw
  co_await engine::Wait(0.25f);
  RefreshScores3();
  std::string card_id;
  Card* card = DrawToHand(computerCards, kDealerHand, 0.4f, 2.5f, card_id);
  // The cards already down move before the new one is appended, so it is not shifted along with
  // them.
  for (const engine::Ref<Card>& held : computerCards) {
    if (!held)
      continue;
    held->ComputernewCardMove();
    RefreshScores3();
  }
  if (card != nullptr)
    computerCards.emplace_back(card);
  engine::Ref<Card> drawn(card);
  RefreshScores3();
  co_await engine::Wait(0.7f);
  if (drawn)
    computerScore += drawn->score;
  // A dealer bust is settled here, since SettleSplitHand would read a dealer's 24 against a 20 as
  // a loss. Hands over 21 are skipped and get nothing. Win restarts the game only for id 0, so the
  // restart is started once, below.
  if (computerScore > 21) {
    if (myScore <= 21)
      Win(1);
    if (myScore2 <= 21)
      Win(2);
    StartRoutine(RestartGame());
  } else if (computerScore <= 16) {
    // The dealer draws again on 16 or less and settles from 17 to 21.
    StartRoutine(GetNewCard3(2));
  } else {
    StartRoutine(resultSplit());
  }
  LeaveShoe(card_id);
}

engine::Routine Game::resultSplit() {
  if (Split != 2)
    co_return;
  myHand1();
  myHand2();
  co_await engine::Wait(1.0f);
  StartRoutine(RestartGame());
}

void Game::myHand1() {
  SettleSplitHand(1, myScore);
}

void Game::myHand2() {
  SettleSplitHand(2, myScore2);
}

// Expects a dealer total of at most 21. A busted hand is then above the dealer and must be caught
// before the Win branch: 24 against 19 is neither equal nor lower, so it is marked lost without a
// credit.
void Game::SettleSplitHand(int hand, int player) {
  const int dealer = computerScore;
  if (dealer == player) {
    Push(hand);
  } else if (dealer > player) {
    Lose(hand);
  } else if (player > 21) {
    // It already shows "BUST".
    if (hand == 1)
      status1 = Status1::Lose1;
    else
      status2 = Status2::Lose2;
  } else {
    Win(hand);
  }
}

// --- the two hands' cards

std::vector<engine::Ref<Card>>& Game::SplitHand(int hand) {
  return hand == 2 ? myCards2 : myCards;
}

void Game::RefreshSplitScores(int hand) {
  if (hand == 2)
    RefreshScores2();
  else
    RefreshScores1();
}

// Draws one card into the given split hand and returns its id, which the callers pass on to
// LeaveShoe or ReadyForNextHit.
std::string Game::DrawToSplitHand(int hand) {
  std::vector<engine::Ref<Card>>& cards = SplitHand(hand);
  std::string card_id;
  Card* card = DrawToHand(cards, hand == 2 ? kSplitHand2 : kSplitHand1, 0.5f, -1.0f, card_id);
  if (card != nullptr)
    tween::Scale(card->transform(), Vec3{0.5f, 0.5f, 0.0f}, 0.1f);
  // The second hand grows to the left: its total keeps beside its first card.
  if (hand == 2 && card != nullptr && myscoreboard2) {
    // The new card is not in the hand yet, hence the + 1. For the second card the slots fit the
    // lane at about 1.33 and 1.66, which takes the board from x 210.7 to 164.6.
    tween::AnchorPos(*myscoreboard2, {BoardBesideHand(kSplitHand2, cards.size() + 1), -350.0f},
                     0.1f)
        .SetEase(engine::Ease::kInOutQuint);
  }
  for (const engine::Ref<Card>& held : cards) {
    if (!held)
      continue;
    held->newCardMove();
    RefreshSplitScores(hand);
  }
  if (card != nullptr)
    cards.emplace_back(card);
  return card_id;
}

}  // namespace velmora
