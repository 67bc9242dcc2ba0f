/*
 * Chooses between the claim button and the countdown from two stored values, the claimed flag and
 * the cooldown's start. Start, a claim and the developer key all lead to timerCheck, which either
 * opens the claim or runs the shared countdown that finishes in EndCooldown. A claim pays the
 * lobby first, then has ResetTimer clear the old start so that timerCheck stores a new one.
 */
#include "lobby/FreemoneyTimer.hpp"

#include <string>

#include "lobby/Countdown.hpp"
#include "lobby/Lobby.hpp"
#include "lobby/PlayerPrefsExtensions.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/input.hpp"
#include "platform/engine/log.hpp"
#include "shared/chip_amount.hpp"
#include "shared/pref_keys.hpp"
#include "table/TableSound.hpp"
#include "table/TableStore.hpp"

namespace velmora {

void FreemoneyTimer::Start() {
  isfirsttime = ReadStoredInt(engine().prefs(), keys::kIsFirstTime, 0);
  timerCheck();
  engine::Log::Info("Free chips claimed before: " + std::to_string(isfirsttime));
}

void FreemoneyTimer::timerCheck() {
  engine::PreferenceStore& prefs = engine().prefs();
  if (isfirsttime == 0) {
    // Never claimed: the first chips are there at once.
    EndCooldown();
    prefs.SetInt(keys::kIsFirstTime, 0);
    return;
  }
  if (isfirsttime == 1) {
    // Only a stored start switches the display here; after a claim the key is gone, but
    // activeclaim has already switched it. A start older than 20 minutes shows the countdown until
    // its first tick calls EndCooldown.
    if (PlayerPrefsExtensions::HasKey(prefs, keys::kFreemoneyStartTime)) {
      Show(deactive, true);
      Show(active, false);
    }
    FreemoneyStartTime =
        StoredOrNewStart(engine(), keys::kFreemoneyStartTime, "free-chips cooldown");
  }
  RunCountdown(
      *this, FreemoneyStartTime, FreemoneyDuration,
      [this](const std::string& countdown) {
        if (textmini)
          textmini->set_text(countdown);
      },
      [this] { EndCooldown(); });
}

void FreemoneyTimer::ResetTimer() {
  PlayerPrefsExtensions::RemoveKey(engine().prefs(), keys::kFreemoneyStartTime);
  engine::Log::Info("Free-chips cooldown reset");
  timerCheck();
}

// Nothing restarts until the next claim.
void FreemoneyTimer::EndCooldown() {
  StopCountdown(*this);
  engine::Log::Info("Free chips can be claimed.");
  Show(deactive, false);
  Show(active, true);
}

// The chips go to the lobby's copy of the balance, which the lobby stores when it hands over.
// Without a lobby there is nowhere to pay them, so nothing changes.
void FreemoneyTimer::activeclaim() {
  Lobby* lobby = Lobby::Instance.get();
  if (lobby == nullptr) {
    engine::Log::Warning("FreemoneyTimer: no lobby to pay the free chips into; nothing claimed.");
    return;
  }
  PlayTableSound("claim");
  const int32_t before = lobby->getMoney;
  // The label counts up from the old balance while the field takes the new one, so 1000 runs to
  // 1050. Near the top of the range the sum is capped instead of wrapping.
  lobby->chipupdate(before, SaturatingAdd(before, kFreeChips), 1.0f);
  lobby->getMoney = SaturatingAdd(before, kFreeChips);
  lobby->ParticleSetON();
  Show(active, false);
  Show(deactive, true);
  // The flag has to be 1 before ResetTimer, or timerCheck would take the never-claimed branch and
  // show the claim button again.
  if (isfirsttime == 0) {
    isfirsttime = 1;
    engine().prefs().SetInt(keys::kIsFirstTime, 1);
  }
  ResetTimer();
}

void FreemoneyTimer::Update() {
  if (!engine().application().developer_mode() ||
      !engine().input().GetKeyDown(engine::Key::kSpace)) {
    return;
  }
  PlayerPrefsExtensions::RemoveKey(engine().prefs(), keys::kFreemoneyStartTime);
  engine::Log::Info("Developer key: a new free-chips cooldown starts now.");
  timerCheck();
}

void FreemoneyTimer::Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object.Check("FreemoneyTimer: claim button or countdown"))
    object->SetActive(shown);
}

}  // namespace velmora
