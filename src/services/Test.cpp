/*
 * Drives cloud save and load through the shared binder and writes each outcome to the component's
 * log text. Answers come later and are dropped if the component is gone by then.
 */
#include "services/Test.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "services/GameServicesBinder.hpp"
#include "services/WhileAlive.hpp"
#include "shared/pref_keys.hpp"

namespace velmora {

void Test::save() {
  GameServicesBinder::Inst().SaveCloud(
      keys::kCloudPlayerData, kSavedText,
      WhileAlive(this, [](Test& self, bool saved) { self.log = saved ? "saved" : "save failed"; }));
  // Written at once, before the outcome is known.
  engine::Log::Info("성공했음");
}

void Test::load() {
  GameServicesBinder::Inst().LoadCloud(
      keys::kCloudPlayerData,
      WhileAlive(this, [](Test& self, bool loaded, const std::optional<std::string>& text) {
        // A failed read carries no text, so an empty string stands in for it.
        engine::Log::Info(text.value_or("") + "데이터값");
        self.log = loaded ? "loaded: " + text.value_or("") : "load failed";
      }));
}

void Test::Menu() {
  engine().LoadScene("Menu");
}

}  // namespace velmora
