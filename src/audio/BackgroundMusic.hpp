// The music the manager plays and the transition it is on the way through.
#pragma once

#include "audio/MusicTransition.hpp"
#include "platform/audio/audio_clip.hpp"

struct BackgroundMusic {
  engine::AudioClipPtr CurrentClip;  // none before the first switch
  engine::AudioClipPtr NextClip;     // none unless a transition is pending
  ::MusicTransition MusicTransition = ::MusicTransition::Swift;
  float TransitionDuration = 0.0f;
};
