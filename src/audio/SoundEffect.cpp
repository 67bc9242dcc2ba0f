/*
 * Read-only queries on an effect, with neutral answers once its source or clip is gone.
 */
#include "audio/SoundEffect.hpp"

std::string SoundEffect::Name() const {
  engine::AudioSource* source = audioSource.get();
  return source != nullptr && source->clip() ? source->clip()->name() : std::string();
}

float SoundEffect::Length() const {
  engine::AudioSource* source = audioSource.get();
  return source != nullptr && source->clip() ? source->clip()->length() : 0.0f;
}

float SoundEffect::PlaybackPosition() const {
  engine::AudioSource* source = audioSource.get();
  return source != nullptr ? source->time() : 0.0f;
}

// With 0.5 seconds left of 2 this gives 0.25; an endless effect gives infinity.
float SoundEffect::NormalisedTime() const {
  return time / duration;
}
