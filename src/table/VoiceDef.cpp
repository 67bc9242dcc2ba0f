/*
 * Turns the active hand's total into a clip name and plays it as a table sound; without a table or
 * a fitting clip it stays silent.
 */
#include "table/VoiceDef.hpp"

#include "table/Game.hpp"
#include "table/TableSound.hpp"

namespace velmora {

std::string VoiceDef::ClipFor(int total, bool soft) {
  if (soft) {
    // The ace is stored as 1, so 10 is added: a soft 7 gives "soft17".
    return total >= 2 && total <= 10 ? "soft" + std::to_string(total + 10) : std::string();
  }
  return total >= 5 && total <= 21 ? std::to_string(total) : std::string();
}

void VoiceDef::voice() {
  Game* game = Game::Instance.get();
  if (game == nullptr)
    return;
  const bool second_hand = game->Split == 2;
  const std::string clip =
      ClipFor(second_hand ? game->myScore2 : game->myScore, second_hand ? game->myA2 : game->myA);
  if (!clip.empty())
    PlayTableSound(clip);
}

}  // namespace velmora
