/*
 * Animates the button and enters a table. The three click handlers differ only in the Lobby method
 * they hand to Pulse, which plays the animation and then calls it.
 */
#include "lobby/buttonhandlr.hpp"

#include "lobby/Lobby.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/tween/tween.hpp"

namespace velmora {
namespace {

// Both the pulse and the release end at this scale, so repeated presses do not shrink the button
// for good.
constexpr engine::Vec3 kRest{1, 1, 1};

}  // namespace

void buttonhandlr::scaleupSinga() {
  Pulse(&Lobby::singapore);
}

void buttonhandlr::scaleupMacao() {
  Pulse(&Lobby::Macao);
}

void buttonhandlr::scaleupVegas() {
  Pulse(&Lobby::Vegas);
}

void buttonhandlr::Pulse(void (Lobby::*entry)()) {
  // Started before the lobby is looked up, so the button answers the click even when no table can
  // be entered.
  engine::tween::NewSequence(this)
      .Append(engine::tween::Scale(transform(), {0.98f, 0.98f, 1}, 0.1f))
      .Append(engine::tween::Scale(transform(), kRest, 0.1f));
  Lobby* lobby = Lobby::Instance.get();
  if (lobby == nullptr) {
    engine::Log::Warning("buttonhandlr: no lobby; no table entered.");
    return;
  }
  (lobby->*entry)();
}

void buttonhandlr::buttondown() {
  engine::tween::Scale(transform(), {0.96f, 0.96f, 1}, 0.1f);
}

void buttonhandlr::buttonup() {
  engine::tween::Scale(transform(), kRest, 0.2f);
}

}  // namespace velmora
