// Only what the table calls; the full component comes with its own screen.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace velmora {

// The one shared bridge to game services, created the first time it is used.
class GameServicesBinder {
 public:
  static GameServicesBinder& Inst();

  void ReportLeaderboard(const std::string& leaderboardId, int64_t score,
                         std::function<void(bool)> onReported = {});
};

}  // namespace velmora
