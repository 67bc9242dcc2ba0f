// A flying chip: every bet, payout and loss chip at the table flies to its place with one of
// these flights and is destroyed a fixed time after it arrives.
#pragma once

#include <functional>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/instance.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/tween/ease.hpp"

namespace velmora {

class chipMove : public engine::InstanceBehaviour<chipMove> {
 public:
  void betChip();
  void betChip2(float locate_x, float locate_y);
  void ChipmoveLose();
  void ChipmoveLose1();
  void ChipmoveLose2();
  void ChipmoveLoseinsure();
  void ChipmoveWin();
  void ChipmoveWin1();
  void ChipmoveWin2();
  void ChipmoveWininsure();
  void WinChipmove(float posx, float posy);
  void WinChipmove2(float posx, float posy);
  void WininsureChipmove(float posx, float posy);

 private:
  enum class Arrival { kWinMoneyOnBet, kWinMoneyOnBet2, kInsuranceWin };
  // Flies to `target` and destroys the chip `destroy_after` seconds after it lands.
  void Fly(engine::Vec2 target, float duration, engine::Ease ease, float destroy_after,
           std::function<void()> on_arrival = {});
  // The 0.2 s flights of a lost chip up to the dealer and of a won one down to the player.
  void ToDealer(float x, std::function<void()> on_arrival);
  void ToPlayer(float x, std::function<void()> on_arrival);
  void DropThenLeave(engine::Vec2 target, Arrival arrival, float pause);
};

}  // namespace velmora
