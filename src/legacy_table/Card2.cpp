#include "legacy_table/Card2.hpp"

#include "legacy_table/Game2.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/tween/tween.hpp"

namespace velmora {
namespace {

using engine::Ease;
using engine::Vec3;
namespace tween = engine::tween;

constexpr float kTableScale = 0.6f;
constexpr float kActiveScale = 0.7f;

Game2* Table() {
  return Game2::Instance.get();
}

}  // namespace

void Card2::OnEnable() {
  const Vec3 position = transform().position();
  newPos = {position.x, position.y};
}

void Card2::Start() {
  sRenderer = game_object().GetComponent<engine::SpriteRenderer>();
  if (Game2* game = Table(); game != nullptr && game->sfx) {
    auto* source = game_object().GetComponent<engine::AudioSource>();
    if (source != nullptr && cardSound)
      source->PlayOneShot(cardSound);
  }
  if (newPos == kHoleSlot && sRenderer)
    sRenderer->set_sprite(backB);
  tween::Move(transform(), {newPos.x, newPos.y, 0.0f}, 0.2f)
      .SetEase(Ease::kInOutQuint)
      .OnComplete([] {
        // While a split is played the split steps score their own hands.
        if (Game2* game = Table(); game != nullptr && game->Split == 0)
          game->RefreshScores();
      });
}

engine::SpriteRenderer* Card2::renderer() {
  if (!sRenderer)
    sRenderer = game_object().GetComponent<engine::SpriteRenderer>();
  return sRenderer.get();
}

bool Card2::face_down() const {
  const auto* shown = game_object().GetComponent<engine::SpriteRenderer>();
  if (shown == nullptr || !shown->sprite())
    return false;
  return (backB && shown->sprite() == backB) || (backR && shown->sprite() == backR);
}

bool Card2::shows_face() const {
  const auto* shown = game_object().GetComponent<engine::SpriteRenderer>();
  return shown != nullptr && shown->sprite() && shown->sprite() == original;
}

const std::string& Card2::card_id() const {
  return game_object().name();
}

void Card2::Turn(Report report) {
  if (!face_down())
    return;
  engine::Ref<Card2> self(this);
  tween::Scale(transform(), Vec3{0.0f, kTableScale, 0.0f}, 0.1f)
      .SetEase(Ease::kLinear)
      .OnComplete([self, report] {
        Card2* card = self.get();
        if (card == nullptr)
          return;
        if (engine::SpriteRenderer* shown = card->renderer())
          shown->set_sprite(card->original);
        tween::Scale(card->transform(), Vec3{kTableScale, kTableScale, 0.0f}, 0.1f)
            .SetEase(Ease::kLinear)
            .OnComplete([report] {
              Game2* game = Table();
              if (game == nullptr)
                return;
              if (report == Report::kStood) {
                game->RefreshScores();
                game->status = Game2::Status::Result;
              } else if (game->Split == 0) {
                game->RefreshScores();
                game->CardOpened();
              } else if (game->Split == 2) {
                game->RefreshScores3();
                game->CardOpened();
              }
            });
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
  engine::Sequence& peek = tween::NewSequence(&game_object());
  peek.Append(tween::MoveY(transform(), 3.4f, 0.4f))
      .AppendInterval(0.5f)
      .Append(tween::MoveY(transform(), 3.25f, 0.1f))
      .AppendInterval(2.0f);
  // The peek decides at once; the animation only shows it.
  if (Game2* game = Table())
    game->status = Game2::Status::BJCheck;
}

void Card2::cardScale(int id) {
  if (id == 0) {
    tween::Scale(transform(), Vec3{kActiveScale, kActiveScale, 0.0f}, 0.5f)
        .SetEase(Ease::kInOutQuint)
        .SetDelay(1.0f);
  } else {
    tween::Scale(transform(), Vec3{kTableScale, kTableScale, 0.0f}, 0.2f).SetEase(Ease::kLinear);
  }
}

void Card2::newCardMove() {
  tween::MoveX(transform(), CardMovenewPos.x, 0.1f);
  Game2* game = Table();
  if (game == nullptr)
    return;
  if (game->Split == 1)
    game->RefreshScores1();
  else if (game->Split == 2)
    game->RefreshScores2();
}

void Card2::ComputernewCardMove() {
  tween::MoveX(transform(), CardMovenewPos.x, 0.1f);
  if (Game2* game = Table())
    game->RefreshScores3();
}

void Card2::SplitCardMove(int id) {
  const Vec3 target = id == 0 ? Vec3{-1.8f, -0.2f, 0.0f} : Vec3{1.15f, -0.2f, 0.0f};
  tween::Move(transform(), target, 1.0f).SetEase(Ease::kInOutQuint);
}

void Card2::RestartCardMove() {
  engine::Ref<engine::GameObject> object(&game_object());
  tween::Move(transform(), {CardDeletePos.x, CardDeletePos.y, 0.0f}, 0.5f)
      .SetEase(Ease::kInOutQuint)
      .OnComplete([object] {
        if (engine::GameObject* card = object.get())
          card->engine().Destroy(card, 1.0f);
      });
}

void Card2::MoveCard() {
  newPos = {-5.0f, -5.0f};
  tween::Move(transform(), {newPos.x, newPos.y, 0.0f}, 1.0f)
      .SetEase(Ease::kInOutQuint)
      .OnComplete([] {
        if (Game2* game = Table())
          game->RefreshScores();
      });
}

void Card2::ScaleUp() {
  tween::Scale(transform(), Vec3{5.0f, kTableScale, 0.0f}, 0.1f);
}

}  // namespace velmora
