// Game2: split hands. A pair of equal values splits once into two hands: hand 1 keeps the first
// card, hand 2 takes the second, each gets its second card when its turn begins. The dealer then
// plays once against both and each hand is settled on `bet`, which equals hand 2's stake.
#include <string>

#include "legacy_table/Card2.hpp"
#include "legacy_table/Game2.hpp"
#include "platform/engine/application.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/tween/tween.hpp"
#include "shared/card_id.hpp"
#include "shared/chip_amount.hpp"
#include "shared/format.hpp"
#include "table/betTextMove.hpp"

namespace velmora {
namespace {

void SlideBetTextAside(const engine::Ref<engine::Label>& label) {
  if (!label)
    return;
  if (auto* mover = label->game_object().GetComponent<betTextMove>())
    mover->BetTextSplitMove(0);
}

constexpr engine::Vec3 kBustText1Spot{3.0f, 5.0f, 0.0f};

// The world the camera shows: `camera_orthographic_size` above and below the origin, as wide as
// the viewport's shape on the screen.
engine::Rect CameraView(const engine::Screen& screen) {
  const float half_height = screen.camera_orthographic_size();
  const engine::Rect viewport = screen.camera_viewport();
  const float high = viewport.height * static_cast<float>(screen.height());
  const float wide = viewport.width * static_cast<float>(screen.width());
  const float half_width = high > 0.0f ? half_height * wide / high : 0.0f;
  return {-half_width, -half_height, 2.0f * half_width, 2.0f * half_height};
}

// Whether `view` holds the whole of `object`'s rectangle with its pivot at `spot`.
bool ShowsWhole(const engine::Rect& view, engine::GameObject& object, engine::Vec3 spot) {
  engine::Rect own{0.0f, 0.0f, 0.0f, 0.0f};
  if (const engine::RectTransform* rect = object.rect_transform())
    own = rect->rect();
  const engine::Vec3 scale = object.transform().lossy_scale();
  const engine::Vec2 low{spot.x + own.x * scale.x, spot.y + own.y * scale.y};
  const engine::Vec2 high{low.x + own.width * scale.x, low.y + own.height * scale.y};
  return view.Contains(low) && view.Contains(high);
}

}  // namespace

void Game2::SplitBtn() {
  if (status != Status::Ready)
    return;
  if (Split == 0 && myCards.size() == 2 && myCards[0] && myCards[1] && myMoney >= bet) {
    cardNameArray1 = SplitCardId(myCards[0]->card_id());
    cardNameArray2 = SplitCardId(myCards[1]->card_id());
    cardNameNum1 = CardValue(myCards[0]->card_id());
    cardNameNum2 = CardValue(myCards[1]->card_id());
    if (cardNameNum1 == cardNameNum2) {
      // No action may touch the hands until hand 1's turn has them in place.
      status = Status::Wait;
      SetActive(myScoreBoard, false);
      myCards[0]->cardScale(1);
      myA = false;
      myCards2.push_back(myCards[1]);
      myCards.erase(myCards.begin() + 1);
      myscoreboard = myScoreBoard ? myScoreBoard->rect_transform() : nullptr;
      MoveBoard(myscoreboard, {-200.0f, 100.0f}, 0.5f);
      myCards[0]->SplitCardMove(0);
      SlideBetTextAside(betText);
      myCards2[0]->cardScale(1);
      myCards2[0]->SplitCardMove(1);
      Split = 1;
      StartRoutine(myTurn1());
      bet2 = bet;
      myMoney = SaturatingSubtract(myMoney, bet2);
      SetText(betText2, FormatMoney(bet2, ZeroText::kEmpty));
    }
  }
  RefreshScores1();
}

// --- the two hands' turns

engine::Routine Game2::myTurn1() {
  SetActive(myScoreBoard, true);
  co_await engine::NextFrame();
  ScaleHand(myCards, 0);
  co_await engine::Wait(1.3f);
  OpenPanels(1);
  myscoreboard = myScoreBoard ? myScoreBoard->rect_transform() : nullptr;
  MoveBoard(myscoreboard, {-200.0f, 100.0f}, 0.5f);
  co_await engine::Wait(0.5f);
  status = Status::Ready;
  StartRoutine(GetNewCard1(0));
}

engine::Routine Game2::GetNewCard1(int id) {
  (void)id;  // always a card for the hand
  if (status != Status::Result)
    status = Status::Wait;
  co_await engine::Wait(0.25f);
  DrawCard(Draw::kSplitHand1);
  co_await engine::Wait(0.3f);
  RefreshScores1();
  if (myScore > 21) {
    SetText(BustText1, "BUST");
    co_await engine::Wait(1.0f);
    Bust();
  } else if (myScore == 21) {
    co_await engine::Wait(1.0f);
    StartRoutine(myTurn2());
  } else {
    co_await engine::Wait(0.3f);
    status = Status::Ready;
  }
}

engine::Routine Game2::myTurn2() {
  RefreshScores1();
  RefreshScores2();
  status = Status::Wait;
  Split = 2;
  SetActive(myScoreBoard2, true);
  SetText(BustText, "");
  co_await engine::NextFrame();
  ScaleHand(myCards, 1);
  ScaleHand(myCards2, 0);
  co_await engine::Wait(1.3f);
  OpenPanels(1);
  if (engine::RectTransform* board = myScoreBoard2 ? myScoreBoard2->rect_transform() : nullptr) {
    engine::tween::AnchorPos(*board, {200.0f, 550.0f}, 0.5f)
        .SetEase(engine::Ease::kInOutQuint)
        .OnComplete([board] {
          engine::Log::Info("myScoreBoard2 at (" + std::to_string(board->anchored_position.x) +
                            ", " + std::to_string(board->anchored_position.y) + ")");
        });
  }
  co_await engine::Wait(0.5f);
  status = Status::Ready;
  StartRoutine(GetNewCard2(0));
}

engine::Routine Game2::GetNewCard2(int id) {
  (void)id;  // always a card for the hand
  if (status != Status::Result)
    status = Status::Wait;
  co_await engine::Wait(0.25f);
  RefreshScores2();
  DrawCard(Draw::kSplitHand2);
  co_await engine::Wait(0.3f);
  RefreshScores2();
  if (myScore2 > 21) {
    SetText(BustText2, "BUST");
    Bust();
  } else if (myScore2 == 21) {
    StartRoutine(DealerTurn2());
  } else {
    co_await engine::Wait(0.3f);
    status = Status::Ready;
  }
}

// --- the dealer against both hands

engine::Routine Game2::DealerTurn2() {
  status = Status::Result;
  co_await engine::NextFrame();
  ScaleHand(myCards2, 1);
  RefreshScores2();
  co_await engine::Wait(1.0f);
  TurnHoleCard();
}

engine::Routine Game2::GetNewCard3(int id) {
  (void)id;  // always the dealer's draw
  if (status != Status::Result)
    status = Status::Wait;
  co_await engine::Wait(0.25f);
  RefreshScores3();
  engine::Ref<Card2> drawn(DrawCard(Draw::kDealerDuringSplit));
  RefreshScores3();
  co_await engine::Wait(0.7f);
  if (drawn)
    computerScore += drawn->score;
  SetText(computerScoreText, std::to_string(computerScore));
  if (computerScore > 21) {
    // A busted hand gets nothing.
    if (myScore <= 21)
      Win(1);
    if (myScore2 <= 21)
      Win(2);
    StartRoutine(RestartGame());
  } else if (computerScore <= 16) {
    StartRoutine(GetNewCard3(2));
  } else {
    StartRoutine(resultSplit());
  }
}

engine::Routine Game2::resultSplit() {
  if (Split == 2) {
    myHand1();
    myHand2();
  }
  co_await engine::Wait(1.0f);
  StartRoutine(RestartGame());
}

namespace {

// Which result a split hand of `hand` gets against the dealer's `dealer`.
enum class Outcome { kWin, kPush, kLose };

Outcome Compare(int hand, int dealer) {
  if (hand > dealer)
    return hand <= 21 ? Outcome::kWin : Outcome::kLose;
  if (hand == dealer)
    return Outcome::kPush;
  return dealer <= 21 ? Outcome::kLose : Outcome::kWin;
}

}  // namespace

void Game2::PlaceBustText1() {
  if (!BustText1)
    return;
  // A "BUST" out of sight would leave the player wondering why the turn moved on: where the
  // camera does not show the whole notice at that spot, it keeps the scene's place beside hand 1.
  engine::GameObject& notice = BustText1->game_object();
  if (ShowsWhole(CameraView(engine().screen()), notice, kBustText1Spot))
    notice.transform().set_position(kBustText1Spot);
}

void Game2::myHand1() {
  SettleSplitHand(1, myScore);
}

void Game2::myHand2() {
  SettleSplitHand(2, myScore2);
}

void Game2::SettleSplitHand(int id, int total) {
  switch (Compare(total, computerScore)) {
    case Outcome::kWin:
      Win(id);
      break;
    case Outcome::kPush:
      Push(id);
      break;
    case Outcome::kLose:
      Lose(id);
      break;
  }
}

}  // namespace velmora
