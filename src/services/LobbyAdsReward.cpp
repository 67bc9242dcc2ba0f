#include "services/LobbyAdsReward.hpp"

namespace velmora {
namespace {

struct Registration {
  engine::Ref<engine::Behaviour> lobby;
  std::function<void()> pay;
};

Registration& Current() {
  static Registration registration;
  return registration;
}

}  // namespace

void LobbyAdsReward::Register(engine::Behaviour* lobby, std::function<void()> pay) {
  Registration& current = Current();
  if (current.lobby)
    return;
  current.lobby = lobby;
  current.pay = std::move(pay);
}

bool LobbyAdsReward::Pay() {
  Registration& current = Current();
  if (!current.lobby || !current.pay)
    return false;
  // A copy: paying may replace the registration.
  std::function<void()> pay = current.pay;
  pay();
  return true;
}

}  // namespace velmora
