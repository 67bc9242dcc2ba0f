// The dealer ladder: the table's dealer is one rung of a ladder of named dealers, each with a
// bankroll. Every hand the player wins takes its stake out of the current dealer's bankroll; a
// dealer left with nothing is replaced by the next one, and a popup shows the newcomer. The
// ladder is stored in the preference store and shared by all three tables.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/game_object.hpp"
#include "platform/engine/instance.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/render/sprite_renderer.hpp"
#include "platform/engine/routine.hpp"
#include "platform/engine/ui/label.hpp"

namespace velmora {

class DealerStage : public engine::InstanceBehaviour<DealerStage> {
 public:
  // The child of the popup that carries the portrait.
  static constexpr int kPortraitChild = 3;
  // Seconds between the bankruptcy and its popup.
  static constexpr float kPopupDelay = 2.0f;

  int Dealerstageint = 1;          // ladder stage, 1 or 2 (not the table's stage)
  int Dealerint = 1;               // dealer within the ladder stage, 1 to DealerMax
  int32_t DealerMoney = 0;         // the current dealer's starting bankroll
  int32_t DealerCurrentMoney = 0;  // what is left of it; never below 0
  std::string DealerName;          // also the resource name of the dealer's portrait
  engine::Ref<engine::Label> DealerNameText;
  engine::Ref<engine::Label> DealerMoneyText;
  engine::Ref<engine::Label> DealerCurrentMoneyText;
  int DealerMax = 3;
  engine::Ref<engine::GameObject> DealerBankrupPopup;
  engine::Ref<engine::SpriteRenderer> DealerBankrupPopupImage;
  bool DealerChangeYes = false;  // the bankroll was found empty between hands

  void Awake() override;

  void DealerInit();
  void DealerRestart();
  void DealerMoneyChange();
  void DealerBankrupCheck();
  void DealerBankrup();
  void DealerBankrupButton();
  void DealerChange();
  void DealerInfo();
  void DealerStageTextUpdate();

 private:
  engine::Routine ShowBankrupPopup();
  void BackToTheFirstDealer();
};

}  // namespace velmora
