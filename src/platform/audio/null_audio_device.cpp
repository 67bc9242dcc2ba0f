/*
 * Records audio events and tracks which voices are playing, without producing sound. OnEvent fills
 * a bounded queue that the query methods copy from, while SetVoice keeps the list of playing ids
 * independently of that queue.
 */
#include "platform/audio/null_audio_device.hpp"

#include <algorithm>

namespace engine {

const char* ToString(AudioEventKind kind) {
  switch (kind) {
    case AudioEventKind::kPlay:
      return "play";
    case AudioEventKind::kPlayOneShot:
      return "one-shot";
    case AudioEventKind::kPause:
      return "pause";
    case AudioEventKind::kResume:
      return "resume";
    case AudioEventKind::kStop:
      return "stop";
    case AudioEventKind::kFinish:
      return "finish";
    case AudioEventKind::kChange:
      return "change";
  }
  return "?";
}

void NullAudioDevice::OnEvent(const AudioEvent& event) {
  // Without this return, a window of 0 would match the empty queue's size below and pop from an
  // empty deque.
  if (event_window_ == 0)
    return;
  if (events_.size() == event_window_)
    events_.pop_front();
  events_.push_back(event);
}

void NullAudioDevice::set_event_window(size_t events) {
  event_window_ = events;
  // Shrinking drops the oldest events at once, which keeps the queue within the window as
  // OnEvent's equality test requires.
  while (events_.size() > event_window_)
    events_.pop_front();
}

void NullAudioDevice::SetVoice(const Voice& voice) {
  auto it = std::find(playing_.begin(), playing_.end(), voice.id);
  // A voice without a clip does not count as playing, whatever its state. Each id is listed at
  // most once, so repeated updates of one voice leave the count unchanged.
  const bool playing = voice.state == VoiceState::kPlaying && voice.clip != nullptr;
  if (playing && it == playing_.end())
    playing_.push_back(voice.id);
  if (!playing && it != playing_.end())
    playing_.erase(it);
}

std::vector<AudioEvent> NullAudioDevice::events(AudioEventKind kind) const {
  std::vector<AudioEvent> result;
  for (const AudioEvent& event : events_) {
    if (event.kind == kind)
      result.push_back(event);
  }
  return result;
}

std::vector<AudioEvent> NullAudioDevice::changes(std::string_view property) const {
  std::vector<AudioEvent> result;
  for (const AudioEvent& event : events_) {
    if (event.kind == AudioEventKind::kChange && event.property == property)
      result.push_back(event);
  }
  return result;
}

}  // namespace engine
