// The audio manager's clip sources: the playlist, clips from the game's resources and folders,
// and downloads.
#include <algorithm>
#include <cctype>

#include "audio/AudioManager.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/audio/clip_request.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"

namespace {

using engine::Log;

// Text order of the en-US culture, near enough for clip names: letters compare without case
// first, and a lower-case letter goes before its capital when that is the only difference.
bool CultureLess(const std::string& a, const std::string& b) {
  // Only the common length is compared here, so "card" and "Cards" tie in this loop and the length
  // check below puts "card" first.
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    // The cast matters: std::tolower is undefined for negative values, which plain char can give
    // for bytes above 127.
    const int x = std::tolower(static_cast<unsigned char>(a[i]));
    const int y = std::tolower(static_cast<unsigned char>(b[i]));
    if (x != y)
      return x < y;
  }
  if (a.size() != b.size())
    return a.size() < b.size();
  // Case decides only between names of equal length that match in every letter, so "card" goes
  // before "Card".
  for (size_t i = 0; i < n; ++i) {
    if (a[i] != b[i])
      return std::islower(static_cast<unsigned char>(a[i])) != 0;
  }
  return false;
}

}  // namespace

// --- clip lookup

AudioManager::Clip AudioManager::GetClipFromPlaylist(const std::string& clip_name) const {
  // With duplicate names the earliest entry wins, so the order of the playlist matters. Null
  // entries are skipped.
  for (const Clip& clip : _playlist) {
    if (clip && clip->name() == clip_name)
      return clip;
  }
  Log::Warning(clip_name + " does not exist in the playlist.");
  return nullptr;
}

// --- clips and the playlist

AudioManager::Clip AudioManager::LoadClip(const std::string& path, bool add_to_playlist) {
  Clip clip = engine().service<engine::AudioSystem>().clips().Load(path);
  if (!clip) {
    Log::Error("AudioClip '" + path + "' not found at location " +
               engine().application().data_folder().string() + "/Resources/" + path);
    return nullptr;
  }
  if (add_to_playlist)
    AddToPlaylist(clip);
  return clip;
}

void AudioManager::LoadClip(const std::string& path, engine::AudioType audio_type,
                            bool add_to_playlist, ClipCallback callback) {
  // The download ends in a later frame, so the lambda holds a Ref and tests it before touching the
  // playlist. The caller's callback runs either way, with a null clip after a failure.
  engine::Ref<AudioManager> self(this);
  StartRoutine(LoadAudioClipFromUrl(
      path, audio_type, [self, add_to_playlist, callback = std::move(callback)](Clip clip) {
        if (clip && add_to_playlist && self)
          self->AddToPlaylist(clip);
        if (callback)
          callback(clip);
      }));
}

// The text and the callback are taken by value because the routine outlives the call that started
// it; references to the caller's arguments could dangle after the first wait.
engine::Routine AudioManager::LoadAudioClipFromUrl(std::string audio_url,
                                                   engine::AudioType audio_type,
                                                   ClipCallback callback) {
  // Owned by this frame: released when the download ends and when the sequence is stopped.
  std::unique_ptr<engine::AudioClipRequest> request =
      engine().service<engine::AudioSystem>().CreateClipRequest(audio_url, audio_type);
  request->Send();
  // The plain pointer stays valid during the wait, since the routine's frame keeps the owning
  // pointer until it ends.
  engine::AudioClipRequest* pending = request.get();
  co_await engine::Until([pending] { return pending->is_done(); });
  using Result = engine::AudioClipRequest::Result;
  if (request->result() == Result::kConnectionError) {
    Log::Info("Error downloading audio clip at " + audio_url + " : " + request->error());
  } else if (request->failed()) {
    Log::Info("Audio clip at " + audio_url + " could not be used: " + request->error());
  }
  if (callback)
    callback(request->clip());
}

void AudioManager::AddToPlaylist(const Clip& clip) {
  if (clip)
    _playlist.push_back(clip);
}

void AudioManager::RemoveFromPlaylist(const Clip& clip) {
  if (!clip)
    return;
  // The lookup goes by name and logs a warning when nothing matches; the playlist then keeps its
  // order.
  if (!GetClipFromPlaylist(clip->name()))
    return;
  // Only the first matching entry is erased, so a clip that was added twice stays in the list
  // once.
  auto it = std::find(_playlist.begin(), _playlist.end(), clip);
  if (it != _playlist.end())
    _playlist.erase(it);
  // The sort is stable, so clips with equal names keep their relative order and
  // GetClipFromPlaylist goes on finding the same one first. Null entries count as empty names and
  // move to the front.
  std::stable_sort(_playlist.begin(), _playlist.end(), [](const Clip& a, const Clip& b) {
    return CultureLess(a ? a->name() : std::string(), b ? b->name() : std::string());
  });
}

void AudioManager::EmptyPlaylist() {
  _playlist.clear();
}

void AudioManager::LoadPlaylist(const std::string& path, bool overwrite) {
  std::vector<Clip> clips = engine().service<engine::AudioSystem>().clips().LoadAll(path);
  // The old playlist is dropped only when the load gave something, so a path without clips leaves
  // it as it was, even with overwrite set.
  if (overwrite && !clips.empty())
    EmptyPlaylist();
  for (const Clip& clip : clips)
    AddToPlaylist(clip);
}
