/*
 * Watches the table by comparing its hand count and status with the values kept from the frame
 * before. A changed count gives one roll, and a change out of betting hides a visible alert. The
 * roll runs first, so an alert it raises can still be hidden in the same frame.
 */
#include "collection/TableBoxDrop.hpp"

#include "collection/BoxGetAlert.hpp"
#include "collection/BoxPick.hpp"
#include "platform/engine/engine.hpp"
#include "platform/store/preference_store.hpp"

namespace velmora {
namespace {

// Summed in 64 bits, so three large int counts cannot overflow.
int64_t BoxesOwed(const BoxPick& pick) {
  return int64_t{pick.box1Remaining} + pick.box2Remaining + pick.box3Remaining;
}

}  // namespace

void TableBoxDrop::Start() {
  if (!game.Check("TableBoxDrop.game"))
    return;
  // Hands counted before this point are taken as seen and roll nothing.
  hands_seen_ = game->PlayCount;
  last_status_ = game->status;
}

void TableBoxDrop::LateUpdate() {
  if (!game)
    return;
  if (game->PlayCount != hands_seen_) {
    hands_seen_ = game->PlayCount;
    Roll();
  }
  // The deal is the table leaving betting.
  const Game::Status status = game->status;
  if (last_status_ == Game::Status::Bet && status != Game::Status::Bet && alert &&
      alert->is_visible()) {
    alert->HidePopup();
  }
  last_status_ = status;
}

void TableBoxDrop::Roll() {
  if (!boxpick.Check("TableBoxDrop.boxpick"))
    return;
  // The roll's outcome is read from the total: unchanged means no box was won, so nothing is saved
  // or shown.
  const int64_t before = BoxesOwed(*boxpick);
  switch (game->stage) {
    case 1:
      boxpick->RewardPick2();
      break;
    case 2:
      boxpick->RewardPick3();
      break;
    default:
      boxpick->RewardPick1();
      break;
  }
  if (BoxesOwed(*boxpick) == before)
    return;
  // A won box is a reward the player saw: it must survive the game being killed.
  engine().prefs().Save();
  if (alert.Check("TableBoxDrop.alert"))
    alert->BoxAlertShow();
}

}  // namespace velmora
