// Runs every live tween once per frame in creation order, and owns them.
//
// Each pass works on the tweens that existed when it began: tweens made during the pass (in a
// callback) are first updated next frame. Finished tweens read null at once through their Refs
// and are freed at the end of the pass, so a `Tween&` never dangles inside one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class Engine;
class Object;
class Tween;

class TweenManager {
 public:
  explicit TweenManager(Engine& engine);
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // Takes ownership; the tween starts counting from now.
  Tween& Add(std::unique_ptr<Tween> tween);
  // Adds to the running engine's manager; without one, logs and returns a dead tween.
  static Tween& AddToCurrent(std::unique_ptr<Tween> tween);

  void Update();  // the tween phase
  int KillTarget(const Object& target, bool complete);
  void KillAll();
  // Tweens still playing (those driven by sequences included).
  size_t count() const;
  // The earliest game time a tween needs updating: now while one runs, the end of the delay
  // when all still wait for theirs; empty when there are none.
  std::optional<int64_t> NextDueUs() const;

 private:
  Engine& engine_;
  std::vector<std::unique_ptr<Tween>> tweens_;
  bool updating_ = false;
};

}  // namespace engine
