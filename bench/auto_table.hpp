// Drives the "GameTest" table in auto mode through the headless harness, as the benchmarks that
// play many hands need it: a rich balance, the auto button, one chip and a first deal, then a
// simple hit-to-17 player who declines insurance and calls the next dealer when one goes broke.
// Levels and missions are kept aside (a high level, the last mission rung): their popups would
// stop the table, and the benchmarks measure hands.
#pragma once

#include "platform/engine/ui/button.hpp"
#include "platform/testing/harness.hpp"
#include "shared/pref_keys.hpp"
#include "table/Game.hpp"

namespace bench {

class AutoTable {
 public:
  // Loads the table and plays up to its first dealt hand.
  explicit AutoTable(engine::testing::Harness& h) : h_(h) {
    h_.prefs().SetInt(velmora::keys::kMoney, 10'000'000);
    h_.prefs().SetInt(velmora::keys::kLevel, 30);
    h_.prefs().SetInt(velmora::keys::kMissionValue, 11);
    h_.load_scene("GameTest");
    h_.step();
    h_.run_until([&] { return h_.is_active("Deal"); });
    h_.click("Auto");
    h_.click("chip2");
    h_.advance(0.6);
    h_.click("Deal");
    h_.run_until([&] { return velmora::Game::Instance->myCards.size() == 2; });
    // Looked up once, so that the harness's searches are not what is measured.
    game_ = velmora::Game::Instance.get();
    insurance_ = h_.find("InsurePanels");
    actions_ = h_.find("ActionPanel");
    dont_ = h_.find("Dont")->GetComponent<engine::Button>();
    hit_ = h_.find("Hit")->GetComponent<engine::Button>();
    stay_ = h_.find("Stay")->GetComponent<engine::Button>();
    broke_ = h_.find("DealerBankrup");
    next_dealer_popup_ = h_.find("DealerBankrupPopup");
    next_dealer_ = h_.find("DealerBankrupButton")->GetComponent<engine::Button>();
  }

  // Plays on until the hand in progress is settled and the next one is dealt; false when the
  // table stalls.
  bool PlayToTheNextDeal() {
    using velmora::Game;
    bool settled = false;
    return h_.run_until(
        [&] {
          if (insurance_->active_in_hierarchy())
            dont_->Click();
          if (broke_->active_in_hierarchy() && game_->myCards.empty())
            broke_->GetComponent<engine::Button>()->Click();
          if (next_dealer_popup_->active_in_hierarchy())
            next_dealer_->Click();
          if (game_->status == Game::Status::Ready && actions_->active_in_hierarchy())
            (game_->myScore < 17 ? hit_ : stay_)->Click();
          if (!settled)
            settled = game_->myCards.empty() && game_->status == Game::Status::Bet;
          return settled && game_->myCards.size() == 2;
        },
        60.0);
  }

 private:
  engine::testing::Harness& h_;
  velmora::Game* game_ = nullptr;
  engine::GameObject* insurance_ = nullptr;
  engine::GameObject* actions_ = nullptr;
  engine::Button* dont_ = nullptr;
  engine::Button* hit_ = nullptr;
  engine::Button* stay_ = nullptr;
  engine::GameObject* broke_ = nullptr;
  engine::GameObject* next_dealer_popup_ = nullptr;
  engine::Button* next_dealer_ = nullptr;
};

}  // namespace bench
