/*
 * Moves, scales and turns one dealt card with tweens. Which side is up is not stored: face_down
 * and shows_face compare the renderer's sprite with the backs and with original, so DressCard has
 * to set original before a card is turned. The motions return at once, and work that depends on
 * their end belongs in the callback that Arrive, TurnUp and FlyOff accept.
 */
#include "table/DealtCard.hpp"

#include <utility>

#include "platform/engine/log.hpp"
#include "platform/engine/tween/tween.hpp"
#include "shared/card_id.hpp"

namespace velmora {
namespace {

using engine::Ease;
using engine::Vec3;
namespace tween = engine::tween;

}  // namespace

// The slot starts as the card's own place, so a card that is given no other does not fly to a
// default point.
void DealtCard::OnEnable() {
  const Vec3 position = transform().position();
  newPos = {position.x, position.y};
}

engine::SpriteRenderer* DealtCard::renderer() {
  if (!sRenderer)
    sRenderer = game_object().GetComponent<engine::SpriteRenderer>();
  return sRenderer.get();
}

// A card without a renderer or sprite is neither face down nor showing its face.
bool DealtCard::face_down() const {
  const auto* shown = game_object().GetComponent<engine::SpriteRenderer>();
  if (shown == nullptr || !shown->sprite())
    return false;
  return (backB && shown->sprite() == backB) || (backR && shown->sprite() == backR);
}

bool DealtCard::shows_face() const {
  const auto* shown = game_object().GetComponent<engine::SpriteRenderer>();
  return shown != nullptr && shown->sprite() && shown->sprite() == original;
}

const std::string& DealtCard::card_id() const {
  return game_object().name();
}

void DealtCard::Arrive(engine::Vec2 hole_slot, std::function<void()> landed) {
  sRenderer = game_object().GetComponent<engine::SpriteRenderer>();
  // The back goes on before the flight starts, so the face is not seen on the way.
  if (newPos == hole_slot && sRenderer)
    sRenderer->set_sprite(backB);
  tween::Move(transform(), {newPos.x, newPos.y, 0.0f}, 0.2f)
      .SetEase(Ease::kInOutQuint)
      .OnComplete(std::move(landed));
}

// Narrows the card to no width, swaps the sprite while it is edge-on, then widens it to the given
// scale. A card that is not face down is left alone and `turned` does not run. Until the swap the
// card still counts as face down.
void DealtCard::TurnUp(float scale, std::function<void()> turned) {
  if (!face_down())
    return;
  engine::Ref<DealtCard> self(this);
  tween::Scale(transform(), Vec3{0.0f, scale, 0.0f}, 0.1f)
      .SetEase(Ease::kLinear)
      .OnComplete([self, scale, turned = std::move(turned)] {
        // The card may be gone by the time the first tween ends; then the second half and the
        // callback are dropped.
        DealtCard* card = self.get();
        if (card == nullptr)
          return;
        if (engine::SpriteRenderer* shown = card->renderer())
          shown->set_sprite(card->original);
        tween::Scale(card->transform(), Vec3{scale, scale, 0.0f}, 0.1f)
            .SetEase(Ease::kLinear)
            .OnComplete(turned);
      });
}

// The steps run one after another: a hold of 4 makes 0.4 + 0.5 + 0.1 + 4 = 5 seconds. The sprite
// stays as it is.
void DealtCard::Peek(float raised_y, float rest_y, float hold_seconds) {
  engine::Sequence& peek = tween::NewSequence(&game_object());
  peek.Append(tween::MoveY(transform(), raised_y, 0.4f))
      .AppendInterval(0.5f)
      .Append(tween::MoveY(transform(), rest_y, 0.1f))
      .AppendInterval(hold_seconds);
}

void DealtCard::Grow(float scale) {
  tween::Scale(transform(), Vec3{scale, scale, 0.0f}, 0.5f)
      .SetEase(Ease::kInOutQuint)
      .SetDelay(1.0f);
}

void DealtCard::Shrink(float scale) {
  tween::Scale(transform(), Vec3{scale, scale, 0.0f}, 0.2f).SetEase(Ease::kLinear);
}

void DealtCard::SlideAside() {
  tween::MoveX(transform(), CardMovenewPos.x, 0.1f);
}

void DealtCard::FlyToSplitSlot(Vec3 slot) {
  tween::Move(transform(), slot, 1.0f).SetEase(Ease::kInOutQuint);
}

void DealtCard::RestartCardMove() {
  engine::Ref<engine::GameObject> object(&game_object());
  tween::Move(transform(), {CardDeletePos.x, CardDeletePos.y, 0.0f}, 0.5f)
      .SetEase(Ease::kInOutQuint)
      .OnComplete([object] {
        if (engine::GameObject* card = object.get())
          card->engine().Destroy(card, 1.0f);
      });
}

// Unlike RestartCardMove, this keeps the object once it has arrived.
void DealtCard::FlyOff(std::function<void()> arrived) {
  newPos = {-5.0f, -5.0f};
  tween::Move(transform(), {newPos.x, newPos.y, 0.0f}, 1.0f)
      .SetEase(Ease::kInOutQuint)
      .OnComplete(std::move(arrived));
}

void DealtCard::Stretch(float height) {
  tween::Scale(transform(), Vec3{5.0f, height, 0.0f}, 0.1f);
}

// The ace counts 1 here, so the pair must be 1 and 10 in either order: "bC-1" with "rD-K" passes,
// two tens do not.
bool IsNatural(const DealtCard* first, const DealtCard* second) {
  if (first == nullptr || second == nullptr)
    return false;
  const int a = CardValue(first->card_id());
  const int b = CardValue(second->card_id());
  return (a == 1 && b == 10) || (a == 10 && b == 1);
}

// On failure the object is handed to Destroy, and sorting_order and face stay untouched, so the
// caller must drop its pointers to the card.
bool DressCard(engine::GameObject& object, DealtCard* card, const std::string& card_id,
               int& sorting_order, std::shared_ptr<engine::Sprite>& face) {
  auto* renderer = object.GetComponent<engine::SpriteRenderer>();
  if (card == nullptr || renderer == nullptr) {
    engine::Log::Error("The card template \"" + object.name() +
                       "\" has no card or sprite renderer; card " + card_id + " is left out.");
    object.engine().Destroy(&object);
    return false;
  }
  object.set_name(card_id);
  face = object.engine().resources().LoadSprite(card_id);
  renderer->set_sprite(face);
  card->original = face;
  // The card takes the current number and the caller's counter moves on, giving the next card a
  // higher one.
  renderer->set_sorting_order(sorting_order++);
  return true;
}

}  // namespace velmora
