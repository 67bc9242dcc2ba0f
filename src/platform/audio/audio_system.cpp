#include "platform/audio/audio_system.hpp"

#include <algorithm>
#include <chrono>

#include "platform/audio/audio_source.hpp"
#include "platform/audio/null_audio_device.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"

namespace engine {
namespace {

constexpr std::chrono::milliseconds kDownloadShutdownGrace{2000};

}  // namespace

AudioSystem::AudioSystem(Engine& engine)
    : engine_(engine),
      clips_(engine.assets_folder()),
      downloads_(std::make_shared<DownloadMailbox>(engine.main_thread())) {
  set_device(nullptr);
}

AudioSystem::~AudioSystem() {
  // The requests went with their routines; their workers notice and end within moments.
  downloads_->Close(kDownloadShutdownGrace);
  // Sources that outlive the system (they should not) must not call back into it.
  for (AudioSource* source : sources_)
    source->system_ = nullptr;
}

void AudioSystem::set_device(std::unique_ptr<AudioDevice> device) {
  if (device) {
    null_device_ = nullptr;
    device_ = std::move(device);
    Log::Info(std::string("Audio output: ") + device_->name());
  } else {
    auto null_device = std::make_unique<NullAudioDevice>(event_window_);
    null_device_ = null_device.get();
    device_ = std::move(null_device);
  }
  // The new device hears what is already playing.
  for (AudioSource* source : sources_) {
    if (source->state_ != VoiceState::kStopped || !source->one_shots_.empty())
      source->SendVoice();
  }
}

void AudioSystem::set_event_window(size_t events) {
  event_window_ = events;
  if (null_device_ != nullptr)
    null_device_->set_event_window(events);
}

void AudioSystem::NotePlayed(const std::string& clip) {
  if (played_.size() == kPlayedClipWindow)
    played_.pop_front();
  played_.push_back(clip);
}

uint64_t AudioSystem::Register(AudioSource& source) {
  if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end())
    sources_.push_back(&source);
  return NextVoiceId();
}

void AudioSystem::Unregister(AudioSource& source) {
  std::erase(sources_, &source);
}

void AudioSystem::Emit(AudioEvent event) {
  event.time_us = engine_.time().now_us();
  event.frame = engine_.time().frame_count();
  device_->OnEvent(event);
}

void AudioSystem::Update() {
  const double seconds = static_cast<double>(engine_.time().delta_us()) * 1e-6;
  // A snapshot: a finish may make a listener create or destroy sources later, never here, but
  // the list must not move under the loop either way.
  const std::vector<AudioSource*> sources = sources_;
  for (AudioSource* source : sources) {
    if (std::find(sources_.begin(), sources_.end(), source) == sources_.end())
      continue;
    source->Advance(seconds);
    // Group volumes change without the sources knowing; send the new gains.
    source->ResyncGains();
  }
}

std::unique_ptr<AudioClipRequest> AudioSystem::CreateClipRequest(std::string url,
                                                                 AudioType type) const {
  return std::make_unique<AudioClipRequest>(std::move(url), type, download_limits_, downloads_);
}

}  // namespace engine
