// The engine's audio: every audio source, advanced on the game clock once per frame, the output
// device they are heard through, the clips of the game's resources and clip downloads. A per-frame
// service: the composition root adds it to the engine, and components reach it with
// `engine.service<AudioSystem>()`.
//
// The device is the null device until the desktop front end hands over a real one; either way
// the game sees the same positions and the same finishing, frame for frame.
#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_device.hpp"
#include "platform/audio/clip_library.hpp"
#include "platform/audio/clip_request.hpp"
#include "platform/engine/frame_service.hpp"

namespace engine {

class AudioSource;
class Engine;
class NullAudioDevice;

class AudioSystem : public FrameService {
 public:
  explicit AudioSystem(Engine& engine);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // Phase 1 of each frame, after time advanced: playing sources move on by the frame's time;
  // clips that do not loop stop at their end.
  void Update() override;

  // The newest clip names played, oldest first (each Play with a clip, each one-shot); at most
  // kPlayedClipWindow of them, so a long session stays flat.
  static constexpr size_t kPlayedClipWindow = 1024;
  const std::deque<std::string>& played_clips() const { return played_; }
  void clear_played_clips() { played_.clear(); }

  // The output. Null goes back to the null device.
  void set_device(std::unique_ptr<AudioDevice> device);
  AudioDevice& device() { return *device_; }
  // The null device when it is the output, else null.
  NullAudioDevice* null_device() { return null_device_; }
  // How many of the newest events the null device keeps for inspection (tests); none by default.
  void set_event_window(size_t events);

  ClipLibrary& clips() { return clips_; }

  // Downloads: file URLs are read, http and https fetched; the outcome reaches the request
  // through the engine's main-thread queue.
  void set_download_limits(UrlFetchLimits limits) { download_limits_ = limits; }
  const UrlFetchLimits& download_limits() const { return download_limits_; }
  std::unique_ptr<AudioClipRequest> CreateClipRequest(std::string url, AudioType type) const;

  // --- used by AudioSource
  uint64_t Register(AudioSource& source);
  void Unregister(AudioSource& source);
  uint64_t NextVoiceId() { return next_voice_id_++; }
  void NotePlayed(const std::string& clip);
  void Emit(AudioEvent event);
  const std::vector<AudioSource*>& sources() const { return sources_; }

 private:
  Engine& engine_;
  std::unique_ptr<AudioDevice> device_;
  NullAudioDevice* null_device_ = nullptr;
  ClipLibrary clips_;
  std::shared_ptr<DownloadMailbox> downloads_;
  UrlFetchLimits download_limits_;
  std::vector<AudioSource*> sources_;
  std::deque<std::string> played_;
  size_t event_window_ = 0;
  uint64_t next_voice_id_ = 1;
};

}  // namespace engine
