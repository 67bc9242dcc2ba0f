#include "table/Card.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/tween/tween.hpp"
#include "table/Game.hpp"
#include "table/TableSound.hpp"

namespace velmora {
namespace {

using engine::Ease;
using engine::Vec3;
namespace tween = engine::tween;

// The dealer's hole slot: a card sent here arrives face down.
constexpr engine::Vec2 kHoleSlot{-0.05f, 2.5f};

Game* Table() {
  return Game::Instance.get();
}

}  // namespace

void Card::OnEnable() {
  const Vec3 position = transform().position();
  newPos = {position.x, position.y};
}

void Card::SetDestination(engine::Vec2 slot) {
  newPos = slot;
  if (slot == kHoleSlot) {
    if (engine::SpriteRenderer* shown = renderer())
      shown->set_sprite(backB);
  }
}

void Card::Start() {
  sRenderer = game_object().GetComponent<engine::SpriteRenderer>();
  PlayTableSound("card");
  if (newPos == kHoleSlot && sRenderer)
    sRenderer->set_sprite(backB);
  tween::Move(transform(), {newPos.x, newPos.y, 0.0f}, 0.2f)
      .SetEase(Ease::kInOutQuint)
      .OnComplete([] {
        // While a split is played the split steps score their own hands.
        if (Game* game = Table(); game != nullptr && game->Split == 0)
          game->RefreshScores();
      });
}

engine::SpriteRenderer* Card::renderer() {
  if (!sRenderer)
    sRenderer = game_object().GetComponent<engine::SpriteRenderer>();
  return sRenderer.get();
}

bool Card::face_down() const {
  const auto* shown = game_object().GetComponent<engine::SpriteRenderer>();
  if (shown == nullptr || !shown->sprite())
    return false;
  return (backB && shown->sprite() == backB) || (backR && shown->sprite() == backR);
}

bool Card::shows_face() const {
  const auto* shown = game_object().GetComponent<engine::SpriteRenderer>();
  return shown != nullptr && shown->sprite() && shown->sprite() == original;
}

const std::string& Card::card_id() const {
  return game_object().name();
}

void Card::Turn(AfterTurn after) {
  if (!face_down())
    return;
  engine::Ref<Card> self(this);
  tween::Scale(transform(), Vec3{0.0f, 0.4f, 0.0f}, 0.1f)
      .SetEase(Ease::kLinear)
      .OnComplete([self, after] {
        Card* card = self.get();
        if (card == nullptr)
          return;
        if (engine::SpriteRenderer* shown = card->renderer())
          shown->set_sprite(card->original);
        tween::Scale(card->transform(), Vec3{0.4f, 0.4f, 0.0f}, 0.1f)
            .SetEase(Ease::kLinear)
            .OnComplete([after] {
              Game* game = Table();
              if (game == nullptr)
                return;
              if (after == AfterTurn::kMainHand) {
                game->RefreshScores();
                return;
              }
              if (game->Split == 0) {
                game->RefreshScores();
                game->CardOpened();
              } else if (game->Split == 2) {
                game->RefreshScores3();
                game->CardOpened();
              }
            });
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
  engine::Sequence& peek = tween::NewSequence(&game_object());
  peek.Append(tween::MoveY(transform(), 2.65f, 0.4f))
      .AppendInterval(0.5f)
      .Append(tween::MoveY(transform(), 2.5f, 0.1f))
      .AppendInterval(2.0f)
      .AppendInterval(2.0f);
  // The peek decides at once; the animation only shows it.
  if (Game* game = Table())
    game->status = Game::Status::BJCheck;
}

void Card::cardScale(int id) {
  if (id == 0) {
    tween::Scale(transform(), Vec3{0.5f, 0.5f, 0.0f}, 0.5f)
        .SetEase(Ease::kInOutQuint)
        .SetDelay(1.0f);
  } else {
    tween::Scale(transform(), Vec3{0.4f, 0.4f, 0.0f}, 0.2f).SetEase(Ease::kLinear);
  }
}

void Card::newCardMove() {
  tween::MoveX(transform(), CardMovenewPos.x, 0.1f);
  if (Game* game = Table(); game != nullptr && game->Split == 1)
    game->RefreshScores1();
}

void Card::ComputernewCardMove() {
  tween::MoveX(transform(), CardMovenewPos.x, 0.1f);
  if (Game* game = Table())
    game->RefreshScores3();
}

void Card::SplitCardMove(int id) {
  const Vec3 target = id == 0 ? Vec3{-1.0f, -1.0f, 0.0f} : Vec3{1.5f, -1.0f, 0.0f};
  tween::Move(transform(), target, 1.0f).SetEase(Ease::kInOutQuint);
}

void Card::RestartCardMove() {
  engine::Ref<engine::GameObject> object(&game_object());
  tween::Move(transform(), {CardDeletePos.x, CardDeletePos.y, 0.0f}, 0.5f)
      .SetEase(Ease::kInOutQuint)
      .OnComplete([object] {
        if (engine::GameObject* card = object.get())
          card->engine().Destroy(card, 1.0f);
      });
}

void Card::MoveCard() {
  newPos = {-5.0f, -5.0f};
  tween::Move(transform(), {newPos.x, newPos.y, 0.0f}, 1.0f)
      .SetEase(Ease::kInOutQuint)
      .OnComplete([] {
        if (Game* game = Table())
          game->RefreshScores();
      });
}

void Card::ScaleUp() {
  tween::Scale(transform(), Vec3{5.0f, 0.4f, 0.0f}, 0.1f);
}

}  // namespace velmora
