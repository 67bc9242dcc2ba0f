// The box room's controller: the card collection (45 flag cards in five continent sets), the
// three box kinds and what is left of each, the stars, the collection phase, the draw that opens
// a box, the prizes of completed sets and phases and their popups, and the save of it all.
//
// It sits on the room's canvas; every activation of the room rebuilds the tables and reloads
// the collection from the preference store (the room then offers 100 boxes of each tier).
//
// The implementation is spread by concern: activation and labels (GachaManager.cpp), the draw
// (GachaManager_draw.cpp), load, save and resets (GachaManager_save.cpp), and the opening flow
// with its prizes and popups (GachaManager_flow.cpp).
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "collection/Box.hpp"
#include "collection/CollectionTables.hpp"
#include "collection/DrawnItemInfo.hpp"
#include "collection/ItemSet.hpp"
#include "platform/engine/behaviour.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/instance.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/resources.hpp"
#include "platform/engine/routine.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/engine/ui/label.hpp"
#include "platform/store/json_record.hpp"

class InventoryUI;

class GachaManager : public engine::InstanceBehaviour<GachaManager> {
 public:
  enum class BoxOpeningStatus { Ready = 0, PerformingOn = 1 };

  // The stored form of the collection: {"items":[101,205]}.
  struct SerializableInventory {
    SerializableInventory() = default;
    explicit SerializableInventory(const std::set<int>& inventory)
        : items(inventory.begin(), inventory.end()) {}

    std::vector<int> items;

    static constexpr auto kFields =
        std::make_tuple(engine::json::Field("items", &SerializableInventory::items));
  };

  // --- the collection
  std::vector<velmora::ItemSet> AllSets;  // the five sets in table order
  std::vector<velmora::Box> Boxes;        // index 0, 1, 2 is box tier 1, 2, 3
  std::set<int> PlayerInventory;          // owned ItemIDs
  int StarCount = 0;
  int Phase = 1;
  int box1Remaining = 0;
  int box2Remaining = 0;
  int box3Remaining = 0;
  int32_t getMoney = 0;  // the room's copy of the balance
  int level = 1;

  // --- the opening flow
  BoxOpeningStatus currentBoxOpeningStatus = BoxOpeningStatus::Ready;
  int32_t AreadyEarnMoney = 0;  // duplicate chips owed until the result panel closes
  std::optional<std::vector<velmora::DrawnItemInfo>> currentDrawnItems;

  // --- scene references (set by the scene builder)
  std::vector<std::shared_ptr<engine::Sprite>> ItemSprites;  // 45, in table order
  engine::Ref<engine::Label> balanceText;
  engine::Ref<engine::Label> box1text;
  engine::Ref<engine::Label> box2text;
  engine::Ref<engine::Label> box3text;
  engine::Ref<engine::Image> box1Image;
  engine::Ref<engine::Image> box2Image;
  engine::Ref<engine::Image> box3Image;
  engine::Ref<engine::GameObject> boxspeech1;
  engine::Ref<engine::GameObject> boxspeech2;
  engine::Ref<engine::GameObject> boxspeech3;
  engine::Ref<engine::GameObject> resultPanel;
  std::optional<engine::Prefab> itemImagePrefab;  // children "Image", "ItemGrade", ...
  engine::Ref<engine::GameObject> resultContent;
  std::vector<std::shared_ptr<engine::Sprite>> GradeImage;  // five, grade 1 first
  engine::Ref<engine::GameObject> ParticleA;
  engine::Ref<engine::GameObject> ParticleB;
  engine::Ref<engine::GameObject> ParticleC;
  engine::Ref<engine::GameObject> setCompletionPopup;
  engine::Ref<engine::Label> setCompletionText;
  engine::Ref<engine::Label> rewardText;
  engine::Ref<engine::GameObject> allSetsCompletionPopup;
  engine::Ref<engine::Label> allSetsCompletionText;
  engine::Ref<engine::Label> allSetsRewardText;
  engine::Ref<InventoryUI> inventoryUI;
  engine::Ref<engine::GameObject> canvasbox;
  engine::Ref<engine::GameObject> canvaslobby;

  // --- engine hooks
  void OnEnable() override;  // the activation sequence

  // --- activation and labels
  void InitPersonalInfo();
  void UpdateMoney();
  void BoxCheckRemaining();

  // --- the draw
  // The cards of one box of tier index `boxIndex` (0 to 2); none for another index.
  std::optional<std::vector<velmora::DrawnItemInfo>> OpenBox(int boxIndex);

  // --- load, save, resets
  void LoadGameData();
  void SaveGameData();
  // A developer's wipe of the whole preference store; refused outside developer mode.
  void ClearAllPlayerPrefs();
  void CheckInventory();

  // --- the opening flow, prizes and popups
  void PerformBoxOpening(int boxIndex);
  void CloseResultPanel();
  void CheckSetCompletion(const std::vector<velmora::DrawnItemInfo>& drawnItems);
  void CloseSetCompletionPopup();
  void CloseAllSetsCompletionPopup();
  void chipupdate(int32_t currentScore, int32_t targetScore, float waittime);
  void OpenInventory();
  void CloseBoxUI();

  // Boxes left of tier index 0 to 2 (null for another index).
  int* RemainingOf(int boxIndex);
  const std::array<int32_t, velmora::collection::kPhaseCount>& phase_rewards() const {
    return PhaseRewards;
  }
  // Sets completed and waiting for their popup, by their place in AllSets.
  const std::deque<int>& completed_sets() const { return CompletedSets; }

 private:
  void InitializeSets();
  void InitializeBoxes();
  velmora::DrawnItemInfo GetRandomItemOfGrade(int grade, const std::set<int>& excludeIDs);
  velmora::DrawnItemInfo GetRandomItem(const std::set<int>& excludeIDs);
  static constexpr int kAnyGrade = 0;
  // Every card of `grade` (or of any grade) not excluded, walking the sets and cards in order.
  std::vector<velmora::DrawnItemInfo> Candidates(int grade, const std::set<int>& excludeIDs) const;
  velmora::DrawnItemInfo PickAmong(const std::vector<velmora::DrawnItemInfo>& candidates);
  int32_t GetItemValue(int grade) const;
  void ResetAllSets();
  void MoveToNextPhase();

  // The count label, speech bubble and box image of tier index 0 to 2.
  struct TierView {
    engine::Ref<engine::Label> label;
    engine::Ref<engine::GameObject> bubble;
    engine::Ref<engine::Image> image;
  };
  TierView TierOf(int boxIndex) const;

  bool isSetComplete(const velmora::ItemSet& set) const;
  bool AllSetsCompleted() const;
  void AddResultEntry(const velmora::DrawnItemInfo& drawn, bool is_new);
  void SettleOwedChips();
  void ResumePrizes();
  void StartPopupSequence();
  engine::Routine PopupSequence();
  engine::Routine ShowSetCompletionPopup(int set_position);
  void ShowAllSetsCompletionPopup();
  void GiveAllSetsReward();
  void Pay(int32_t amount);
  // Back to the table of `stage` through the lobby's casino entries.
  void ReturnToTable(int stage);

  std::array<int32_t, velmora::collection::kPhaseCount> PhaseRewards =
      velmora::collection::kPhaseRewards;
  std::deque<int> CompletedSets;
  bool isLastSetCompleted = false;
  bool isAllSetsCompleted = false;
  engine::RoutineHandle popupSequence;
};
