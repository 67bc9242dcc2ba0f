// One temporary sound effect: the component on each "TempAudio" object the audio manager makes.
// The manager counts its time down and retires it when it is over.
#pragma once

#include <functional>
#include <string>

#include "platform/audio/audio_source.hpp"
#include "platform/engine/behaviour.hpp"
#include "platform/engine/object.hpp"

class SoundEffect : public engine::Behaviour {
 public:
  engine::Ref<engine::AudioSource> audioSource;
  float originalVolume = 0.0f;  // the relative volume the effect started with
  float duration = 0.0f;        // seconds it was asked to last
  float playbackPosition = 0.0f;
  float time = 0.0f;  // seconds left; positive infinity is endless
  std::function<void()> callback;
  bool singleton = false;

  engine::AudioSource* Source() const { return audioSource.get(); }
  void set_Source(engine::AudioSource* source) { audioSource = source; }
  float OriginalVolume() const { return originalVolume; }
  void set_OriginalVolume(float value) { originalVolume = value; }
  float Duration() const { return duration; }
  void set_Duration(float value) { duration = value; }
  float Time() const { return time; }
  void set_Time(float value) { time = value; }
  const std::function<void()>& Callback() const { return callback; }
  void set_Callback(std::function<void()> value) { callback = std::move(value); }
  bool Singleton() const { return singleton; }
  void set_Singleton(bool value) { singleton = value; }

  // The name and length of the source's clip ("" and 0 without one).
  std::string Name() const;
  float Length() const;
  // The source's play position in seconds.
  float PlaybackPosition() const;
  // Time left as a share of the duration.
  float NormalisedTime() const;
};
