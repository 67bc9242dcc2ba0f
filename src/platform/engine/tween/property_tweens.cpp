// The factories for tweens of one property, and delayed calls.
#include <utility>

#include "platform/engine/game_object.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/render/sprite_renderer.hpp"
#include "platform/engine/tween/tween.hpp"
#include "platform/engine/tween/tween_parts.hpp"
#include "platform/engine/ui/graphic.hpp"

namespace engine {
namespace {

// Calls its callback once, on its only update (its duration is 0; the wait is its delay).
class CallTween final : public Tween {
 public:
  // Duration 0 makes the first update past the delay also the last, so the callback runs before
  // OnUpdate and OnComplete. Kill(true) during the wait runs it early; a plain Kill drops it.
  CallTween(Ref<Object> target, std::function<void()> callback)
      : Tween(std::move(target), 0), callback_(std::move(callback)) {}

 protected:
  void Apply(float) override {
    if (called_)
      return;
    // Set before the call, so a nested Apply could not run the callback twice.
    called_ = true;
    if (callback_)
      callback_();
  }

 private:
  std::function<void()> callback_;
  bool called_ = false;
};

// Checks the functions before they are moved into the accessors, since a moved-from std::function
// can't be tested reliably. A tween is made even after the warning, because the caller needs a
// reference to chain on.
template <class T>
Tween& MakeValueTween(std::function<T()> getter, std::function<void(T)> setter, T to,
                      float duration, Object* target) {
  if (!getter || !setter)
    Log::Warning("tween::To needs a getter and a setter; this one does nothing.");
  return MakePropertyTween(target, duration, Accessors<T>{std::move(getter), std::move(setter)},
                           to);
}

}  // namespace

namespace tween {

// The accessor holds a bare pointer to the transform, so the owning game object is the target:
// Advance checks it before touching the value, and the tween ends with it.
Tween& Move(Transform& transform, Vec3 to, float duration) {
  return MakePropertyTween(&transform.game_object(), duration, WorldPosition{&transform}, to);
}

Tween& LocalMove(Transform& transform, Vec3 to, float duration) {
  return MakePropertyTween(&transform.game_object(), duration, LocalPosition{&transform}, to);
}

// The template flag picks world (true) or local (false) space, and the number picks the axis: 0
// for x, 1 for y.
Tween& MoveX(Transform& transform, float to, float duration) {
  return MakePropertyTween(&transform.game_object(), duration, PositionAxis<true>{&transform, 0},
                           to);
}

Tween& MoveY(Transform& transform, float to, float duration) {
  return MakePropertyTween(&transform.game_object(), duration, PositionAxis<true>{&transform, 1},
                           to);
}

Tween& LocalMoveX(Transform& transform, float to, float duration) {
  return MakePropertyTween(&transform.game_object(), duration, PositionAxis<false>{&transform, 0},
                           to);
}

Tween& LocalMoveY(Transform& transform, float to, float duration) {
  return MakePropertyTween(&transform.game_object(), duration, PositionAxis<false>{&transform, 1},
                           to);
}

Tween& AnchorPos(RectTransform& transform, Vec2 to, float duration) {
  return MakePropertyTween(&transform.game_object(), duration, AnchoredPosition{&transform}, to);
}

Tween& Scale(Transform& transform, Vec3 to, float duration) {
  return MakePropertyTween(&transform.game_object(), duration, LocalScale{&transform}, to);
}

// Drives z as well, so an object scaled {1, 2, 1} ends at {3, 3, 3} for a `to` of 3.
Tween& Scale(Transform& transform, float to, float duration) {
  return Scale(transform, Vec3{to, to, to}, duration);
}

// Children keep their place while this turns, since world position and scale leave the angles out.
Tween& Rotate(Transform& transform, Vec3 to_euler, float duration) {
  return MakePropertyTween(&transform.game_object(), duration, LocalEuler{&transform}, to_euler);
}

// The target here is the component, not its game object, so tween::Kill must be given the graphic
// to find this tween.
Tween& ColorTo(Graphic& graphic, Color to, float duration) {
  return MakePropertyTween(&graphic, duration, ColorOf<Graphic>{&graphic}, to);
}

Tween& Fade(Graphic& graphic, float to_alpha, float duration) {
  return MakePropertyTween(&graphic, duration, AlphaOf<Graphic>{&graphic}, to_alpha);
}

Tween& ColorTo(SpriteRenderer& sprite, Color to, float duration) {
  return MakePropertyTween(&sprite, duration, ColorOf<SpriteRenderer>{&sprite}, to);
}

Tween& Fade(SpriteRenderer& sprite, float to_alpha, float duration) {
  return MakePropertyTween(&sprite, duration, AlphaOf<SpriteRenderer>{&sprite}, to_alpha);
}

// Without a target nothing ends the tween early when captured objects go away, so whatever the two
// functions capture must outlive it.
Tween& To(std::function<int()> getter, std::function<void(int)> setter, int to, float duration,
          Object* target) {
  return MakeValueTween<int>(std::move(getter), std::move(setter), to, duration, target);
}

// When lambdas fit both overloads, the type of `to` decides: 10 picks the int tween, 10.0f this
// one.
Tween& To(std::function<float()> getter, std::function<void(float)> setter, float to,
          float duration, Object* target) {
  return MakeValueTween<float>(std::move(getter), std::move(setter), to, duration, target);
}

Tween& DelayedCall(float delay, std::function<void()> callback, Object* target) {
  Tween& call = TweenManager::AddToCurrent(
      std::make_unique<CallTween>(Ref<Object>(target), std::move(callback)));
  // A negative or non-finite delay is logged and becomes 0, so the call then runs on the first
  // update.
  return call.SetDelay(delay);
}

}  // namespace tween
}  // namespace engine
