#include "table/Card.hpp"

#include "table/Game.hpp"
#include "table/TableSound.hpp"

namespace velmora {
namespace {

using engine::Vec3;

// The dealer's hole slot: a card sent here arrives face down.
constexpr engine::Vec2 kHoleSlot{-0.05f, 2.5f};
// The table's card size, and the active hand's.
constexpr float kTableScale = 0.4f;
constexpr float kActiveScale = 0.5f;

// Null when there is no table, so every caller tests the result. Callbacks look it up when they
// run instead of holding a pointer.
Game* Table() {
  return Game::Instance.get();
}

}  // namespace

void Card::SetDestination(engine::Vec2 slot) {
  newPos = slot;
  if (slot == kHoleSlot) {
    if (engine::SpriteRenderer* shown = renderer())
      shown->set_sprite(backB);
  }
}

void Card::Start() {
  // The arrival sound goes through the audio manager, unlike the practice table's card's own.
  PlayTableSound("card");
  Arrive(kHoleSlot, [] { ReportCardLanded(Table()); });
}

void Card::Turn(AfterTurn after) {
  TurnUp(kTableScale, [after] {
    Game* game = Table();
    if (game == nullptr)
      return;
    // A natural's turn leaves the status to the table, unlike the practice table's card.
    if (after == AfterTurn::kMainHand)
      game->RefreshScores();
    else
      ReportHoleCardTurned(*game);
  });
}

void Card::OpenCard() {
  Turn(AfterTurn::kByHand);
}

void Card::BJOpenCard() {
  Turn(AfterTurn::kMainHand);
}

void Card::DealerBJ() {
  Game* game = Table();
  if (game == nullptr || game->status != Game::Status::BJCheck)
    return;
  Turn(AfterTurn::kMainHand);
}

void Card::DealerBJCheck() {
  // Lower rows than the practice table's peek, and held twice as long after it (two pauses of
  // 2 s).
  Peek(2.65f, 2.5f, 4.0f);
  // The peek decides at once; the animation only shows it.
  if (Game* game = Table())
    game->status = Game::Status::BJCheck;
}

void Card::cardScale(int id) {
  if (id == 0)
    Grow(kActiveScale);
  else
    Shrink(kTableScale);
}

void Card::newCardMove() {
  SlideAside();
  // Only hand 1 is re-scored as it makes room; the practice table re-scores hand 2 as well.
  if (Game* game = Table(); game != nullptr && game->Split == 1)
    game->RefreshScores1();
}

void Card::ComputernewCardMove() {
  SlideAside();
  if (Game* game = Table())
    game->RefreshScores3();
}

void Card::SplitCardMove(int id) {
  FlyToSplitSlot(id == 0 ? Vec3{-1.0f, -1.0f, 0.0f} : Vec3{1.5f, -1.0f, 0.0f});
}

void Card::MoveCard() {
  FlyOff([] {
    if (Game* game = Table())
      game->RefreshScores();
  });
}

void Card::ScaleUp() {
  Stretch(kTableScale);
}

}  // namespace velmora
