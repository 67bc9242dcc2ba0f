#include "platform/engine/tween/tween_manager.hpp"

#include <algorithm>

#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/tween/tween.hpp"

namespace engine {

TweenManager::TweenManager(Engine& engine) : engine_(engine) {}

// Tweens go without callbacks: the objects they would touch may already be gone.
TweenManager::~TweenManager() = default;

Tween& TweenManager::Add(std::unique_ptr<Tween> tween) {
  tween->engine_ = &engine_;
  tween->created_us_ = engine_.time().now_us();
  Tween& added = *tween;
  tweens_.push_back(std::move(tween));
  return added;
}

Tween& TweenManager::AddToCurrent(std::unique_ptr<Tween> tween) {
  if (Engine* engine = Engine::current())
    return engine->tweens().Add(std::move(tween));
  // Kept (dead) for the program's life so the caller's reference stays valid.
  static std::vector<std::unique_ptr<Tween>> orphans;
  Log::Error("A tween was made with no engine running; it does nothing.");
  tween->Discard();
  orphans.push_back(std::move(tween));
  return *orphans.back();
}

void TweenManager::Update() {
  if (updating_)
    return;  // called from inside a tween callback
  const int64_t now = engine_.time().now_us();
  updating_ = true;
  // Tweens added by callbacks during the pass land past `count` and wait for the next frame.
  const size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    Tween& tween = *tweens_[i];
    if (tween.parent_ != nullptr || !tween.is_playing())
      continue;
    tween.Advance(now - tween.created_us_);
  }
  updating_ = false;
  std::erase_if(tweens_, [](const std::unique_ptr<Tween>& tween) { return !tween->is_playing(); });
}

int TweenManager::KillTarget(const Object& target, bool complete) {
  int killed = 0;
  // Completing may make new tweens (in OnComplete); those are not this call's business.
  const size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    Tween& tween = *tweens_[i];
    if (!tween.is_playing() || !tween.has_target_ || tween.target_.get() != &target)
      continue;
    tween.Kill(complete);
    ++killed;
  }
  return killed;
}

void TweenManager::KillAll() {
  const size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i)
    tweens_[i]->Kill(false);
}

size_t TweenManager::count() const {
  return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(),
                                           [](const auto& tween) { return tween->is_playing(); }));
}

std::optional<int64_t> TweenManager::NextDueUs() const {
  std::optional<int64_t> due;
  for (const auto& tween : tweens_) {
    if (tween->parent_ != nullptr || !tween->is_playing())
      continue;
    const int64_t at = tween->started_ ? tween->created_us_ : tween->created_us_ + tween->delay_us_;
    due = due ? std::min(*due, at) : at;
  }
  return due;
}

namespace tween {

int Kill(const Object& target, bool complete) {
  Engine* engine = Engine::current();
  return engine == nullptr ? 0 : engine->tweens().KillTarget(target, complete);
}

}  // namespace tween
}  // namespace engine
