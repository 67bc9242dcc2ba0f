#include "services/LobbyAdsReward.hpp"

#include "platform/engine/engine.hpp"

namespace velmora {
namespace {

// Kept per engine, so no test's lobby is left for the next.
struct Registration {
  engine::Ref<engine::Behaviour> lobby;
  std::function<void()> pay;
};

}  // namespace

void LobbyAdsReward::Register(engine::Behaviour* lobby, std::function<void()> pay) {
  if (lobby == nullptr)
    return;
  Registration& current = lobby->engine().local<Registration>();
  if (current.lobby)
    return;
  current.lobby = lobby;
  current.pay = std::move(pay);
}

bool LobbyAdsReward::Pay() {
  engine::Engine* engine = engine::Engine::current();
  if (engine == nullptr)
    return false;
  Registration& current = engine->local<Registration>();
  if (!current.lobby || !current.pay)
    return false;
  // A copy: paying may replace the registration.
  std::function<void()> pay = current.pay;
  pay();
  return true;
}

}  // namespace velmora
