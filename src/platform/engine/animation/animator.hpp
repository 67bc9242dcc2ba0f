// A small animation state machine for 2D objects: named states, each a clip of keyed poses (the
// frame of a sprite set, an offset from the rest position, a scale and an alpha). Play switches
// at once; CrossFade blends from the pose shown at the call into the new state over a time. A
// clip that does not loop holds its last pose at its end, or hands over to the state it names.
//
// The animator advances in Update with the scaled game time and writes its pose to its own
// object at once: the offset and scale to the transform (about the rest values taken at Awake),
// the frame and alpha to a SpriteSkin on the same object, when there is one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/math.hpp"

namespace engine {

struct Pose {
  int frame = 0;  // an index into the sprite set; held, never blended
  Vec2 offset;    // from the rest position, in the parent's units
  float scale = 1.0f;
  float alpha = 1.0f;

  friend bool operator==(const Pose&, const Pose&) = default;
};

struct PoseKey {
  float time = 0.0f;
  Pose pose;
};

struct AnimationClip {
  std::vector<PoseKey> keys;  // in time order; the clip lasts until its last key
  bool loop = false;
  std::string next;  // the state a finished clip hands over to; empty: hold the last pose

  float length() const { return keys.empty() ? 0.0f : keys.back().time; }
  // Offset, scale and alpha run linearly between keys; the frame is the last key's at or
  // before `time`. Outside the keys the nearest one holds.
  Pose Sample(float time) const;
};

struct AnimatorStateInfo {
  int name_hash = 0;  // 0 before any state
  std::string name;
  float normalized_time = 0.0f;  // 1 at the end of one pass through the clip

  bool IsName(std::string_view state) const;
};

class Animator : public Behaviour {
 public:
  // The same name always gives the same hash; distinct state names of one animator are
  // refused if they collide.
  static int StringToHash(std::string_view name);

  // The first state added is the one the animator starts in.
  bool AddState(std::string name, AnimationClip clip);
  bool HasState(std::string_view name) const;

  // An unknown state logs and changes nothing.
  void Play(std::string_view name);
  void CrossFade(std::string_view name, float seconds);

  AnimatorStateInfo current_state() const;
  bool in_transition() const { return fade_us_ > 0 && fade_elapsed_us_ < fade_us_; }
  const Pose& pose() const { return pose_; }

  void Awake() override;
  void Update() override;

 private:
  struct State {
    std::string name;
    int hash;
    AnimationClip clip;
  };

  const State* Find(std::string_view name) const;
  void Enter(const State& state, float fade_seconds);
  void Advance(int64_t delta_us);
  void Apply();

  std::vector<State> states_;
  int current_ = -1;
  int64_t state_us_ = 0;
  Pose fade_from_;
  int64_t fade_us_ = 0;
  int64_t fade_elapsed_us_ = 0;
  Pose pose_;
  Vec2 rest_position_;
  Vec3 rest_scale_ = Vec3::One();
  bool rest_taken_ = false;
  bool awake_ = false;
};

}  // namespace engine
