// A per-frame service: a part of the program that the composition root (the test harness, the
// desktop's main) plugs into the engine, such as the audio system or an SDK stand-in that wants
// a tick. The engine core names none of them; it owns what was added, calls each one's Update
// once a frame, and components find a service by its type (`engine.service<AudioSystem>()`).
#pragma once

namespace engine {

class FrameService {
 public:
  FrameService() = default;
  virtual ~FrameService() = default;
  FrameService(const FrameService&) = delete;
  FrameService& operator=(const FrameService&) = delete;

  // Phase 1 of each frame, in the order the services were added: after time advanced and the
  // input snapshot was taken, before posted main-thread work runs.
  virtual void Update() {}
};

}  // namespace engine
