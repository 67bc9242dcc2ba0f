// A behaviour that writes each hook it receives into a shared journal.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/game_object.hpp"

namespace engine::testing {

using Journal = std::vector<std::string>;

// Keeps a reference to the journal, which must therefore outlive the probe, including the hooks
// that run during teardown.
class Probe : public Behaviour {
 public:
  explicit Probe(Journal& journal, std::string tag = "")
      : journal_(journal), tag_(std::move(tag)) {}

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    if (log_updates)
      Note("Update");
  }
  void LateUpdate() override {
    if (log_updates)
      Note("LateUpdate");
  }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationQuit() override { Note("OnApplicationQuit"); }

  void Note(const std::string& hook) {
    // Without a tag the object's name is read at each hook, giving entries such as "Chip.Awake"; a
    // tag tells apart several probes on one object.
    journal_.push_back((tag_.empty() ? game_object().name() : tag_) + "." + hook);
  }

  // Off by default, so that stepping frames adds no entries and journals stay short enough to
  // compare whole.
  bool log_updates = false;

 private:
  Journal& journal_;
  std::string tag_;
};

}  // namespace engine::testing
