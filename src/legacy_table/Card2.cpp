#include "legacy_table/Card2.hpp"

#include "legacy_table/Game2.hpp"
#include "platform/audio/audio_source.hpp"

namespace velmora {
namespace {

using engine::Vec3;

// Larger than the main table's cards: their size at the table, and the active hand's.
constexpr float kTableScale = 0.6f;
constexpr float kActiveScale = 0.7f;

Game2* Table() {
  return Game2::Instance.get();
}

}  // namespace

void Card2::Start() {
  // Its own clip on its own source, and only while the table's sound switch is on, unlike the
  // main table's card, which plays through the audio manager.
  if (Game2* game = Table(); game != nullptr && game->sfx) {
    auto* source = game_object().GetComponent<engine::AudioSource>();
    if (source != nullptr && cardSound)
      source->PlayOneShot(cardSound);
  }
  Arrive(kHoleSlot, [] { ReportCardLanded(Table()); });
}

void Card2::Turn(Report report) {
  TurnUp(kTableScale, [report] {
    Game2* game = Table();
    if (game == nullptr)
      return;
    if (report == Report::kStood) {
      // A natural's turn also stands the hand, unlike the main table's card.
      game->RefreshScores();
      game->status = Game2::Status::Result;
    } else {
      ReportHoleCardTurned(*game);
    }
  });
}

void Card2::OpenCard() {
  Turn(Report::kByHand);
}

void Card2::BJOpenCard() {
  Turn(Report::kStood);
}

void Card2::DealerBJ() {
  Game2* game = Table();
  if (game == nullptr || game->status != Game2::Status::BJCheck)
    return;
  Turn(Report::kStood);
}

void Card2::DealerBJCheck() {
  // Higher rows than the main table's peek, and held half as long after it.
  Peek(3.4f, 3.25f, 2.0f);
  // The peek decides at once; the animation only shows it.
  if (Game2* game = Table())
    game->status = Game2::Status::BJCheck;
}

void Card2::cardScale(int id) {
  if (id == 0)
    Grow(kActiveScale);
  else
    Shrink(kTableScale);
}

void Card2::newCardMove() {
  SlideAside();
  // Hand 2's cards re-score it too as they make room, unlike the main table's.
  Game2* game = Table();
  if (game == nullptr)
    return;
  if (game->Split == 1)
    game->RefreshScores1();
  else if (game->Split == 2)
    game->RefreshScores2();
}

void Card2::ComputernewCardMove() {
  SlideAside();
  if (Game2* game = Table())
    game->RefreshScores3();
}

void Card2::SplitCardMove(int id) {
  // Wider split slots than the main table's.
  FlyToSplitSlot(id == 0 ? Vec3{-1.8f, -0.2f, 0.0f} : Vec3{1.15f, -0.2f, 0.0f});
}

void Card2::MoveCard() {
  FlyOff([] {
    if (Game2* game = Table())
      game->RefreshScores();
  });
}

void Card2::ScaleUp() {
  Stretch(kTableScale);
}

}  // namespace velmora
