/*
 * Plays keyed poses on a game object, one state at a time. Play, CrossFade, Awake and AddState
 * switch states through Enter, and Update moves time on; both paths end in Advance, which settles
 * the time within the clip, samples it, blends any running fade and has Apply write the pose out.
 * Time is counted in whole microseconds. The current state is held as an index, because adding a
 * state may move the vector's elements.
 */
#include "platform/engine/animation/animator.hpp"

#include <algorithm>

#include "platform/engine/animation/sprite_skin.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/rect_transform.hpp"

namespace engine {
namespace {

Pose Blend(const Pose& from, const Pose& to, float t) {
  Pose pose;
  // A frame index cannot be mixed, so it switches halfway through the fade: the old frame shows at
  // 0.49, the new one at 0.5.
  pose.frame = t < 0.5f ? from.frame : to.frame;
  pose.offset = from.offset + (to.offset - from.offset) * t;
  pose.scale = from.scale + (to.scale - from.scale) * t;
  pose.alpha = from.alpha + (to.alpha - from.alpha) * t;
  return pose;
}

}  // namespace

Pose AnimationClip::Sample(float time) const {
  if (keys.empty())
    return {};
  if (time <= keys.front().time)
    return keys.front().pose;
  if (time >= keys.back().time)
    return keys.back().pose;
  // Finds the first key later than `time`. The two returns above guarantee a key on both sides.
  // With keys at 0, 1 and 3, time 1.5 falls between 1 and 3 and gives a blend of 0.5 / 2 = 0.25.
  const auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                      [](float t, const PoseKey& key) { return t < key.time; });
  const PoseKey& a = *(after - 1);
  const PoseKey& b = *after;
  const float span = b.time - a.time;
  Pose pose = Blend(a.pose, b.pose, span > 0.0f ? (time - a.time) / span : 1.0f);
  // Undoes Blend's halfway switch: within a clip a frame holds until the next key is reached.
  pose.frame = a.pose.frame;
  return pose;
}

bool AnimatorStateInfo::IsName(std::string_view state) const {
  return name_hash != 0 && name_hash == Animator::StringToHash(state);
}

int Animator::StringToHash(std::string_view name) {
  // FNV-1a folded to a non-zero int: 0 stands for "no state".
  uint32_t hash = 2166136261u;
  for (unsigned char c : name) {
    hash ^= c;
    hash *= 16777619u;
  }
  // The int may be negative, so hashes are good only for comparing for equality.
  return hash == 0 ? 1 : static_cast<int>(hash);
}

bool Animator::AddState(std::string name, AnimationClip clip) {
  const int hash = StringToHash(name);
  for (const State& state : states_) {
    if (state.hash == hash) {
      Log::Error("Animator on " + game_object().name() + ": the state '" + name +
                 "' is already taken (or its hash is); the first one stays");
      return false;
    }
  }
  // Sample's search and length() both rely on the keys being in time order, so they are sorted
  // here whatever order the caller gave.
  std::sort(clip.keys.begin(), clip.keys.end(),
            [](const PoseKey& a, const PoseKey& b) { return a.time < b.time; });
  states_.push_back({std::move(name), hash, std::move(clip)});
  // Covers a first state added after Awake; states added earlier are entered by Awake itself.
  if (current_ < 0 && awake_) {
    Enter(states_.front(), 0.0f);
  }
  return true;
}

bool Animator::HasState(std::string_view name) const {
  return Find(name) != nullptr;
}

const Animator::State* Animator::Find(std::string_view name) const {
  const int hash = StringToHash(name);
  for (const State& state : states_) {
    if (state.hash == hash)
      return &state;
  }
  return nullptr;
}

void Animator::Play(std::string_view name) {
  CrossFade(name, 0.0f);
}

void Animator::CrossFade(std::string_view name, float seconds) {
  const State* state = Find(name);
  if (state == nullptr) {
    Log::Warning("Animator on " + game_object().name() + " has no state '" + std::string(name) +
                 "'; it stays in its current state");
    return;
  }
  Enter(*state, seconds);
}

void Animator::Enter(const State& state, float fade_seconds) {
  // Starts from the pose on show, even one in the middle of another fade, so interrupting a fade
  // causes no jump in offset, scale or alpha. Before any state there is nothing to fade from, so
  // the fade is dropped.
  fade_from_ = pose_;
  fade_us_ = current_ < 0 ? 0 : std::max<int64_t>(0, SecondsToMicros(fade_seconds));
  fade_elapsed_us_ = 0;
  // The index comes from pointer distance, so `state` must be an element of states_, never a copy.
  current_ = static_cast<int>(&state - states_.data());
  state_us_ = 0;
  // A step of zero shows the new state's pose now instead of at the next Update.
  Advance(0);
}

AnimatorStateInfo Animator::current_state() const {
  if (current_ < 0)
    return {};
  const State& state = states_[static_cast<size_t>(current_)];
  const float length = state.clip.length();
  const float seconds = MicrosToSeconds(state_us_);
  return {state.hash, state.name, length > 0.0f ? seconds / length : 1.0f};
}

void Animator::Awake() {
  awake_ = true;
  // A state chosen by Play or CrossFade before Awake is kept.
  if (current_ < 0 && !states_.empty())
    Enter(states_.front(), 0.0f);
}

void Animator::Update() {
  if (current_ >= 0)
    Advance(engine().time().delta_us());
}

void Animator::Advance(int64_t delta_us) {
  state_us_ += delta_us;
  fade_elapsed_us_ += delta_us;
  const State* state = &states_[static_cast<size_t>(current_)];
  const int64_t length_us = SecondsToMicros(state->clip.length());
  // A clip of 1,000,000 µs that loops wraps from 1,250,000 to 250,000. One that neither loops nor
  // hands over lets its time run on: Sample holds the last pose and the normalized time grows past
  // 1.
  if (state_us_ >= length_us) {
    if (state->clip.loop && length_us > 0) {
      state_us_ %= length_us;
    } else if (!state->clip.next.empty() && delta_us > 0) {
      if (const State* next = Find(state->clip.next)) {
        // The time past the end carries into the next state, so hand-overs keep the beat.
        const int64_t over = state_us_ - length_us;
        current_ = static_cast<int>(next - states_.data());
        state_us_ = over;
        // A hand-over is a cut, so a fade still running ends with it.
        fade_us_ = 0;
        state = next;
      }
    }
  }
  Pose target = state->clip.Sample(MicrosToSeconds(state_us_));
  if (in_transition()) {
    target = Blend(fade_from_, target,
                   static_cast<float>(fade_elapsed_us_) / static_cast<float>(fade_us_));
  }
  pose_ = target;
  Apply();
}

void Animator::Apply() {
  GameObject& object = game_object();
  // The rest values are read once, before the first pose is written. Every later pose is set
  // relative to them, so offsets do not add up from frame to frame, and a position or scale set
  // from elsewhere is overwritten at the next update.
  if (!rest_taken_) {
    rest_taken_ = true;
    rest_scale_ = object.transform().local_scale();
    if (RectTransform* rect = object.rect_transform()) {
      rest_position_ = rect->anchored_position;
    } else {
      const Vec3 at = object.transform().local_position();
      rest_position_ = {at.x, at.y};
    }
  }
  if (RectTransform* rect = object.rect_transform()) {
    rect->anchored_position = rest_position_ + pose_.offset;
  } else {
    // Reads the position again to keep the current z, which poses do not control.
    const Vec3 at = object.transform().local_position();
    object.transform().set_local_position(
        {rest_position_.x + pose_.offset.x, rest_position_.y + pose_.offset.y, at.z});
  }
  object.transform().set_local_scale(rest_scale_ * pose_.scale);
  if (SpriteSkin* skin = object.GetComponent<SpriteSkin>())
    skin->set_pose(pose_.frame, pose_.alpha);
}

}  // namespace engine
