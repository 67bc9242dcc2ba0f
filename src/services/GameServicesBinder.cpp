/*
 * Hands out one shared binder whose score reports are dropped; onReported is not called, so
 * callers must not wait for it.
 */
#include "services/GameServicesBinder.hpp"

namespace velmora {

GameServicesBinder& GameServicesBinder::Inst() {
  static GameServicesBinder instance;
  return instance;
}

// Nothing to report to yet.
void GameServicesBinder::ReportLeaderboard(const std::string& leaderboardId, int64_t score,
                                           std::function<void(bool)> onReported) {
  (void)leaderboardId;
  (void)score;
  (void)onReported;
}

}  // namespace velmora
