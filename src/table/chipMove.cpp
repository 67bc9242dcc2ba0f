/*
 * Moves a chip with tweens and leaves label changes and cleanup to their completion callbacks.
 * Bets, losses and plain wins are single flights through Fly, while the three payout methods share
 * the two-leg DropThenLeave. The stake labels belong to the table, which is looked up again on
 * landing, so a table that is gone by then is skipped. A chip that still exists after its last
 * landing is destroyed 0.5 or 3 seconds later.
 */
#include "table/chipMove.hpp"

#include <string>
#include <utility>

#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/render/sprite_renderer.hpp"
#include "platform/engine/tween/tween.hpp"
#include "platform/engine/ui/label.hpp"
#include "shared/format.hpp"
#include "table/Game.hpp"

namespace velmora {
namespace {

using engine::Ease;
using engine::Vec2;
namespace tween = engine::tween;

// The dealer's tray above the screen and the player's side below it.
constexpr float kDealerY = 10.0f;
constexpr float kPlayerY = -10.0f;

Vec2 SpotPosition(const engine::Ref<engine::SpriteRenderer>& spot) {
  // An empty reference gives the zero position, so callers can aim at a spot without checking it
  // first.
  if (!spot)
    return {};
  const engine::Vec3 position = spot->transform().position();
  return {position.x, position.y};
}

void ClearLabel(const engine::Ref<engine::Label>& label) {
  if (label)
    label->set_text("");
}

void ShowLabel(const engine::Ref<engine::Label>& label, std::string text) {
  if (label)
    label->set_text(std::move(text));
}

// The x of one of the table's chip spots; 0 without a table.
float TableSpotX(engine::Ref<engine::SpriteRenderer> Game::*spot) {
  const Game* game = Game::Instance.get();
  return game ? SpotPosition(game->*spot).x : 0.0f;
}

// What a landed chip clears: the main hand's (or first split hand's) chip leaves no stake on
// either spot, the second hand's only its own.
void ClearBothBetTexts() {
  if (Game* game = Game::Instance.get()) {
    ClearLabel(game->betText);
    ClearLabel(game->betText2);
  }
}

void ClearSecondBetText() {
  if (Game* game = Game::Instance.get())
    ClearLabel(game->betText2);
}

void ClearInsuranceText() {
  if (Game* game = Game::Instance.get())
    ClearLabel(game->insurebettext);
}

}  // namespace

// Returns while the chip is still in flight. The arrival step moves into the completion callback,
// which outlives this call, and may be empty.
void chipMove::Fly(Vec2 target, float duration, Ease ease, float destroy_after,
                   std::function<void()> on_arrival) {
  engine::Ref<engine::GameObject> chip(&game_object());
  tween::Move(transform(), {target.x, target.y, 0.0f}, duration)
      .SetEase(ease)
      .OnComplete([chip, destroy_after, on_arrival = std::move(on_arrival)] {
        if (on_arrival)
          on_arrival();
        // The chip may be gone by the time the tween completes, so the reference is checked again
        // after the arrival step has run.
        if (engine::GameObject* object = chip.get())
          object->engine().Destroy(object, destroy_after);
      });
}

void chipMove::betChip() {
  Game* game = Game::Instance.get();
  // Without a table the chip flies to the origin and is destroyed there like any other.
  const Vec2 spot = game ? SpotPosition(game->betSprite) : Vec2{};
  Fly(spot, 0.05f, engine::kDefaultEase, 0.5f, [] { engine::Log::Debug("betChip arrived"); });
}

void chipMove::betChip2(float locate_x, float locate_y) {
  engine::Log::Debug("betChip2 x " + std::to_string(locate_x));
  engine::Log::Debug("betChip2 y " + std::to_string(locate_y));
  Fly({locate_x, locate_y}, 0.05f, engine::kDefaultEase, 0.5f);
}

void chipMove::ChipmoveLose() {
  ToDealer(0.0f, [] {
    ClearBothBetTexts();
    engine::Log::Debug("ChipmoveLose arrived");
  });
}

void chipMove::ChipmoveLose1() {
  // The spot's x is read now, but the labels are cleared only when the chip lands.
  ToDealer(TableSpotX(&Game::betSprite1), ClearBothBetTexts);
}

void chipMove::ChipmoveLose2() {
  ToDealer(TableSpotX(&Game::betSprite2), ClearSecondBetText);
}

void chipMove::ChipmoveLoseinsure() {
  // Here the label is cleared as the chip sets off, whereas ChipmoveWininsure clears it on
  // landing.
  const float x = TableSpotX(&Game::insurebetSprite);
  if (Game* game = Game::Instance.get())
    ClearLabel(game->insurebettext);
  engine::Log::Debug("insurance label cleared");
  Fly({x, kDealerY}, 0.5f, engine::kDefaultEase, 3.0f,
      [] { engine::Log::Debug("ChipmoveLoseinsure arrived"); });
}

void chipMove::ChipmoveWin() {
  ToPlayer(0.0f, ClearBothBetTexts);
}

void chipMove::ChipmoveWin1() {
  ToPlayer(TableSpotX(&Game::betSprite1), ClearBothBetTexts);
}

void chipMove::ChipmoveWin2() {
  ToPlayer(TableSpotX(&Game::betSprite2), ClearSecondBetText);
}

void chipMove::ChipmoveWininsure() {
  ToPlayer(TableSpotX(&Game::insurebetSprite), ClearInsuranceText);
}

void chipMove::ToDealer(float x, std::function<void()> on_arrival) {
  Fly({x, kDealerY}, 0.2f, engine::kDefaultEase, 3.0f, std::move(on_arrival));
}

void chipMove::ToPlayer(float x, std::function<void()> on_arrival) {
  Fly({x, kPlayerY}, 0.2f, Ease::kInExpo, 3.0f, std::move(on_arrival));
}

// Drops the chip on the target, updates one label, waits, then slides it down to the player's
// side. With a pause of 0.3 the legs take 0.2 + 0.3 + 0.2 = 0.7 seconds, and the chip is destroyed
// about 3.7 seconds after the start.
void chipMove::DropThenLeave(Vec2 target, Arrival arrival, float pause) {
  engine::Ref<chipMove> self(this);
  tween::Move(transform(), {target.x, target.y, 0.0f}, 0.2f)
      .SetEase(Ease::kInExpo)
      .OnComplete([self, target, arrival, pause] {
        // The amounts are read on landing, so a change to WinMoney or bet during the first leg
        // shows in the label.
        if (Game* game = Game::Instance.get()) {
          switch (arrival) {
            case Arrival::kWinMoneyOnBet:
              ShowLabel(game->betText, FormatMoney(game->WinMoney, ZeroText::kEmpty));
              break;
            case Arrival::kWinMoneyOnBet2:
              ShowLabel(game->betText2, FormatMoney(game->WinMoney, ZeroText::kEmpty));
              break;
            case Arrival::kInsuranceWin:
              engine::Log::Debug("insurance payout arrived");
              // Stake plus half of it, rounded down: a bet of 25 shows 25 + 12 = 37. Widening to
              // 64 bits first keeps the sum of a very large bet from overflowing.
              ShowLabel(game->insurebettext, std::to_string(int64_t{game->bet} + game->bet / 2));
              break;
          }
        }
        // The label is updated even if the chip has vanished; only the second leg needs it.
        chipMove* chip = self.get();
        if (chip == nullptr)
          return;
        tween::Move(chip->transform(), {target.x, kPlayerY, 0.0f}, 0.2f)
            .SetEase(Ease::kInExpo)
            .SetDelay(pause)
            .OnComplete([self] {
              if (chipMove* done = self.get())
                done->engine().Destroy(&done->game_object(), 3.0f);
            });
      });
}

void chipMove::WinChipmove(float posx, float posy) {
  DropThenLeave({posx, posy}, Arrival::kWinMoneyOnBet, 0.3f);
}

void chipMove::WinChipmove2(float posx, float posy) {
  DropThenLeave({posx, posy}, Arrival::kWinMoneyOnBet2, 0.3f);
}

void chipMove::WininsureChipmove(float posx, float posy) {
  DropThenLeave({posx, posy}, Arrival::kInsuranceWin, 0.75f);
}

}  // namespace velmora
