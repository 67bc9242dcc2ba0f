/*
 * Shakes the button's scale for one second, then lets DealCheck look at the table's bet.
 */
#include "table/dealshake.hpp"

#include "platform/engine/transform.hpp"
#include "platform/engine/tween/tween.hpp"
#include "table/Game.hpp"

namespace velmora {

void dealshake::dealbtnShake() {
  engine::ShakeSettings settings;
  settings.duration = 1.0f;
  settings.strength = {stg, stg, stg};
  settings.vibrato = 5;
  settings.randomness = 40.0f;
  settings.fade_out = true;
  settings.mode = engine::ShakeRandomness::kFull;
  // Checked on completion, because the object may not outlast the shake.
  engine::Ref<dealshake> self(this);
  engine::tween::ShakeScale(transform(), settings)
      .SetEase(engine::Ease::kInOutExpo)
      .OnComplete([self] {
        if (dealshake* shake = self.get())
          shake->DealCheck();
      });
}

void dealshake::DealCheck() {
  // Reads the bet as the shake ends; with no table or no positive bet, shakecount keeps its value.
  if (Game* game = Game::Instance.get(); game != nullptr && game->bet > 0)
    shakecount = 1;
}

}  // namespace velmora
