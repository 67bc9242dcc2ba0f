/*
 * Plays the opening animation on a slot and, when it ends, passes the tier index to the
 * GachaManager found on the box's grandparent. Awake finds the box's own image and that
 * grandparent once; ShakeIcon relies on both later, inside the callback at the end of its tween
 * sequence. The slot itself comes from buttonaction, which has to be set before ShakeIcon is
 * called.
 */
#include "collection/BoxIconShake.hpp"

#include <string>

#include "collection/GachaManager.hpp"
#include "collection/buttonAction.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/rect_transform.hpp"
#include "platform/engine/tween/tween.hpp"

void BoxIconShake::Awake() {
  boxImage = game_object().GetComponent<engine::Image>();
  engine::GameObject* parent = game_object().parent();
  // Without both levels grandParentTransform stays null, and a later shake ends at the callback's
  // error instead of opening a box.
  if (parent == nullptr || parent->parent() == nullptr) {
    engine::Log::Warning("BoxIconShake: the box has no parent or grandparent; it opens nothing.");
    return;
  }
  grandParentTransform = parent->parent();
  engine::Log::Info("BoxIconShake grandparent " + grandParentTransform->name());
}

void BoxIconShake::ShakeIcon(int id) {
  if (!buttonaction.Check("BoxIconShake: buttonaction"))
    return;
  // The range is tested before the array is indexed, so a bad id and an unset slot both become
  // null and share the error below.
  engine::GameObject* slot = id >= 0 && id < buttonAction::kTiers
                                 ? buttonaction->boxPositions[static_cast<size_t>(id)].get()
                                 : nullptr;
  if (slot == nullptr || slot->rect_transform() == nullptr) {
    engine::Log::Error("BoxIconShake: no slot for box tier " + std::to_string(id) +
                       "; nothing opened.");
    return;
  }
  engine::Log::Info("ShakeIcon " + slot->name());
  engine::Transform& slot_transform = slot->transform();
  // Read before any tween starts, because the last step returns to it: with the defaults a scale
  // of 1 grows to 1.2 in 0.15 s and is back at 1 after another 0.15 s.
  const engine::Vec3 scale = slot_transform.local_scale();

  engine::ShakeSettings shake;
  shake.duration = shakeDuration;
  shake.strength = {shakeStrength, 0.0f, 0.0f};
  shake.vibrato = shakeVibrato;
  shake.randomness = shakeRandomness;
  shake.snapping = false;
  shake.fade_out = true;

  // The callback runs only after the tweens, so it tests this reference before touching any
  // member.
  engine::Ref<BoxIconShake> self(this);
  engine::tween::NewSequence(this)
      .Append(engine::tween::ShakeAnchorPos(*slot->rect_transform(), shake)
                  .SetEase(engine::Ease::kOutElastic))
      .Append(engine::tween::Scale(slot_transform, scale * scaleMultiplier, scaleDuration / 2)
                  .SetEase(engine::Ease::kOutQuad))
      .Append(engine::tween::Scale(slot_transform, scale, scaleDuration / 2)
                  .SetEase(engine::Ease::kInQuad))
      .AppendCallback([self, id] {
        if (!self)
          return;
        // A missing sprite costs only the opened look; the opening still goes on. A negative id
        // was already turned away by the slot check.
        if (id >= static_cast<int>(self->NewBoxImage.size()) || !self->NewBoxImage[id]) {
          engine::Log::Warning("New box sprite is not assigned!");
        } else if (self->boxImage) {
          self->boxImage->set_sprite(self->NewBoxImage[static_cast<size_t>(id)]);
        }
        GachaManager* room = self->grandParentTransform
                                 ? self->grandParentTransform->GetComponent<GachaManager>()
                                 : nullptr;
        if (room == nullptr) {
          engine::Log::Error("BoxIconShake: no GachaManager above the slot; nothing opened.");
          return;
        }
        room->PerformBoxOpening(id);
      });
}

void BoxIconShake::afterShake() {
  engine::Log::Info("연출끝");
}
