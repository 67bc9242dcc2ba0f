/*
 * Fits the region once in Awake; the result is dropped because no later step depends on it.
 */
#include "lobby/SafeArea.hpp"

#include "lobby/SafeAreaFit.hpp"
#include "platform/engine/engine.hpp"

namespace velmora {

void SafeArea::Awake() {
  FitToSafeArea(game_object().rect_transform(), engine().screen(), "SafeArea");
}

}  // namespace velmora
