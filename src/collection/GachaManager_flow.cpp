// One opening from the box press to the result panel, the payment of duplicates when the panel
// closes, the set and phase prizes with their popups, the collection door and the way out.
#include <algorithm>
#include <string>

#include "collection/GachaManager.hpp"
#include "collection/InventoryUI.hpp"
#include "lobby/Lobby.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/render/particle_system.hpp"
#include "platform/store/preference_store.hpp"
#include "shared/balance_count_up.hpp"
#include "shared/chip_amount.hpp"
#include "shared/pref_keys.hpp"

namespace keys = velmora::keys;
using velmora::DrawnItemInfo;

namespace {

const engine::Color kNewCardColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};

// The object is activated before its system is played. Both the object and the component may be
// missing, and the opening then goes on without the effect.
void ShowParticles(const engine::Ref<engine::GameObject>& particles) {
  if (!particles)
    return;
  particles->SetActive(true);
  if (auto* system = particles->GetComponent<engine::ParticleSystem>())
    system->Play();
}

// A missing child and a missing component both come back as null, so callers need only one test.
template <class T>
T* ChildComponent(engine::GameObject& entry, std::string_view name) {
  engine::GameObject* child = entry.Find(name);
  return child == nullptr ? nullptr : child->GetComponent<T>();
}

}  // namespace

// Spends one opening, draws, records the cards and shows them. Duplicates are only noted as owed
// here: getMoney stays as it is until CloseResultPanel or SettleOwedChips pays.
void GachaManager::PerformBoxOpening(int boxIndex) {
  engine::Log::Info("PerformBoxOpening " + std::to_string(boxIndex));
  // The lock is released however the opening ends, so a failed one never blocks the room.
  struct Release {
    GachaManager& room;
    ~Release() { room.currentBoxOpeningStatus = BoxOpeningStatus::Ready; }
  } release{*this};

  // The count is changed through the pointer and stored before the draw. Where RemainingOf gives
  // null, no count is checked or spent. Index 0 is tier 1 in the stored key and the log.
  if (int* remaining = RemainingOf(boxIndex)) {
    const int tier = boxIndex + 1;
    if (*remaining <= 0) {
      engine::Log::Info("box" + std::to_string(tier) + "Remaining 0");
      return;
    }
    --*remaining;
    engine().prefs().SetInt(keys::BoxRemainingKey(tier), *remaining);
    // The grey look of an empty tier follows when the panel closes.
    const TierView view = TierOf(boxIndex);
    if (view.label)
      view.label->set_text("+" + std::to_string(*remaining));
    if (*remaining <= 0 && view.bubble)
      view.bubble->SetActive(false);
  }
  ShowParticles(ParticleA);
  ShowParticles(ParticleB);
  ShowParticles(ParticleC);

  std::optional<std::vector<DrawnItemInfo>> drawn = OpenBox(boxIndex);
  if (!drawn || drawn->empty())
    return;
  engine::Log::Info("Box " + std::to_string(boxIndex + 1) + " opened");
  if (resultContent) {
    // Old entries are hidden as well as destroyed, so the panel shows only the cards added below.
    for (const auto& child : resultContent->children()) {
      child->SetActive(false);
      engine().Destroy(child.get());
    }
  }
  for (const DrawnItemInfo& card : *drawn) {
    const velmora::Item& item = *card.Item;
    // Ownership must be read before the insert below, or every card would look like a duplicate.
    // OpenBox returns distinct cards, so a duplicate here was owned before this opening.
    const bool is_new = !PlayerInventory.contains(item.ItemID);
    engine::Log::Info(item.ItemName + " grade " + std::to_string(item.Grade) + " set " +
                      std::to_string(card.SetID) + " #" + std::to_string(card.ItemIndex) +
                      (is_new ? " NEW" : " duplicate"));
    AddResultEntry(card, is_new);
    if (is_new) {
      PlayerInventory.insert(item.ItemID);
    } else {
      // The value goes both to StarCount and to the owed chips. Two duplicates worth 10 and 20 add
      // 30 to each, and the additions saturate instead of overflowing.
      const int32_t value = GetItemValue(item.Grade);
      StarCount = velmora::SaturatingAdd(StarCount, value);
      // Owed chips add up: a second box opened before the panel closed keeps the first's.
      AreadyEarnMoney = velmora::SaturatingAdd(AreadyEarnMoney, value);
    }
  }
  engine::Log::Info("StarCount " + std::to_string(StarCount));
  // The earlier opening's cards still count for the completion check when the panel closes.
  if (currentDrawnItems) {
    currentDrawnItems->insert(currentDrawnItems->end(), drawn->begin(), drawn->end());
  } else {
    // This may move the list away, so drawn must not be read from here on.
    currentDrawnItems = std::move(drawn);
  }
  if (resultPanel)
    resultPanel->SetActive(true);
  // Stores the new cards together with the owed chips. LoadGameData reads that amount back, so a
  // restart before the panel closes does not lose it.
  SaveGameData();
}

// Display only: the caller records and pays the card even when no entry can be built. Each missing
// child of the prefab is skipped on its own.
void GachaManager::AddResultEntry(const DrawnItemInfo& drawn, bool is_new) {
  if (!itemImagePrefab || !resultContent) {
    engine::Log::Warning("GachaManager: itemImagePrefab or resultContent is not set; " +
                         drawn.Item->ItemName + " is not shown.");
    return;
  }
  engine::GameObject* entry = engine().Instantiate(*itemImagePrefab, resultContent.get());
  const velmora::Item& item = *drawn.Item;
  if (auto* image = ChildComponent<engine::Image>(*entry, "Image"))
    image->set_sprite(item.ItemImage);
  if (auto* grade = ChildComponent<engine::Image>(*entry, "ItemGrade")) {
    // Grade 1 uses GradeImage[0]. A grade outside the list leaves the prefab's own sprite in
    // place.
    if (item.Grade >= 1 && item.Grade <= static_cast<int>(GradeImage.size()))
      grade->set_sprite(GradeImage[static_cast<size_t>(item.Grade - 1)]);
  }
  if (auto* name = ChildComponent<engine::Label>(*entry, "ItemName"))
    name->set_text(item.ItemName);
  if (auto* status = ChildComponent<engine::Label>(*entry, "ItemStatus")) {
    status->set_text(is_new ? "NEW" : std::to_string(GetItemValue(item.Grade)));
    status->set_color(is_new ? kNewCardColor : engine::Color::White());
  }
}

// Pays what the opening owes, then looks for finished sets. Without a panel it returns before
// paying, and the owed amount stays for a later payment.
void GachaManager::CloseResultPanel() {
  if (!resultPanel) {
    engine::Log::Error("InventoryUI: result is not set.");
    return;
  }
  // The count-up comes before Pay because it needs the old balance as its start: with 1000 chips
  // and 300 owed it runs from 1000 to 1300. After Pay the same line would aim at 1600.
  chipupdate(getMoney, velmora::SaturatingAdd(getMoney, AreadyEarnMoney), 1.0f);
  Pay(AreadyEarnMoney);
  AreadyEarnMoney = 0;  // paid once
  resultPanel->SetActive(false);
  BoxCheckRemaining();
  SaveGameData();
  if (currentDrawnItems) {
    // Moving out of the optional's list does not empty the optional itself, so the reset is
    // needed. It keeps these cards from being checked again at the next close.
    const std::vector<DrawnItemInfo> drawn = std::move(*currentDrawnItems);
    currentDrawnItems.reset();
    CheckSetCompletion(drawn);
  }
}

// Compares against the owned ids and ignores IsCompleted. A set without cards would count as
// complete.
bool GachaManager::isSetComplete(const velmora::ItemSet& set) const {
  return std::all_of(set.Items.begin(), set.Items.end(), [this](const velmora::Item& item) {
    return PlayerInventory.contains(item.ItemID);
  });
}

// Goes by the IsCompleted flags, so the callers update those first. The empty test matters because
// all_of is true for an empty list.
bool GachaManager::AllSetsCompleted() const {
  return !AllSets.empty() &&
         std::all_of(AllSets.begin(), AllSets.end(),
                     [](const velmora::ItemSet& set) { return set.IsCompleted; });
}

// Only sets touched by the drawn cards can have become complete, so only those are checked. Three
// cards from one set lead to a single check.
void GachaManager::CheckSetCompletion(const std::vector<DrawnItemInfo>& drawnItems) {
  std::vector<int> set_ids;
  for (const DrawnItemInfo& drawn : drawnItems) {
    if (std::find(set_ids.begin(), set_ids.end(), drawn.SetID) == set_ids.end())
      set_ids.push_back(drawn.SetID);
  }
  for (int set_id : set_ids) {
    const auto found = std::find_if(AllSets.begin(), AllSets.end(),
                                    [set_id](const auto& set) { return set.SetID == set_id; });
    // Skipping sets already flagged keeps a set from being queued, and its prize paid, twice.
    if (found == AllSets.end() || found->IsCompleted || !isSetComplete(*found))
      continue;
    found->IsCompleted = true;
    // The queue holds positions in AllSets, not SetIDs. ShowSetCompletionPopup and SaveGameData
    // both rely on that.
    CompletedSets.push_back(static_cast<int>(found - AllSets.begin()));
  }
  isLastSetCompleted = AllSetsCompleted() && !CompletedSets.empty();
  if (!CompletedSets.empty())
    StartPopupSequence();
}

// At activation: prizes left unpaid when the room closed during its popups, or when the game
// was killed before a popup paid, are offered again; a whole collection always reaches its
// phase prize.
void GachaManager::ResumePrizes() {
  // The queue is rebuilt from the owned cards and the completion flags, so both must be loaded
  // before this runs.
  CompletedSets.clear();
  for (size_t position = 0; position < AllSets.size(); ++position) {
    velmora::ItemSet& set = AllSets[position];
    if (set.IsCompleted || !isSetComplete(set))
      continue;
    set.IsCompleted = true;
    CompletedSets.push_back(static_cast<int>(position));
  }
  // Unlike CheckSetCompletion, this asks for no newly finished set. If every set was already
  // stored as completed, the queue is empty and the phase popup still opens.
  isLastSetCompleted = AllSetsCompleted();
  if (!CompletedSets.empty() || isLastSetCompleted)
    StartPopupSequence();
}

void GachaManager::StartPopupSequence() {
  // A running sequence takes the newly queued sets in its own loop.
  if (IsRunning(popupSequence))
    return;
  popupSequence = StartRoutine(PopupSequence());
}

// Shows one set popup at a time, each waiting for the one before to close, and the phase popup
// last. The queue is read afresh on each pass, so sets added meanwhile are shown too.
engine::Routine GachaManager::PopupSequence() {
  while (!CompletedSets.empty()) {
    const int position = CompletedSets.front();
    // The position leaves the queue before the popup saves. SaveGameData stores a queued set as
    // not completed, so popping later would store a paid set as unpaid and offer its prize again.
    CompletedSets.pop_front();
    co_await ShowSetCompletionPopup(position);
  }
  if (isLastSetCompleted)
    ShowAllSetsCompletionPopup();
}

engine::Routine GachaManager::ShowSetCompletionPopup(int set_position) {
  const velmora::ItemSet& set = AllSets[static_cast<size_t>(set_position)];
  if (setCompletionPopup)
    setCompletionPopup->SetActive(true);
  if (setCompletionText)
    setCompletionText->set_text(set.SetName);
  if (rewardText)
    rewardText->set_text(std::to_string(set.RewardAmount));
  chipupdate(getMoney, velmora::SaturatingAdd(getMoney, set.RewardAmount), 1.0f);
  // The prize is paid when the popup opens, not when it closes. The save right after stores the
  // new balance and the set's completed flag together.
  Pay(set.RewardAmount);
  SaveGameData();
  // Waits until CloseSetCompletionPopup hides the popup. With no popup in the scene the condition
  // holds at once, so the sequence cannot hang.
  co_await engine::Until(
      [this] { return !setCompletionPopup || !setCompletionPopup->active_self(); });
}

void GachaManager::CloseSetCompletionPopup() {
  if (setCompletionPopup)
    setCompletionPopup->SetActive(false);
}

void GachaManager::ShowAllSetsCompletionPopup() {
  // Marks the phase prize as due. CloseAllSetsCompletionPopup pays only while this is set, and
  // ResetAllSets clears it.
  isAllSetsCompleted = true;
  if (allSetsCompletionPopup)
    allSetsCompletionPopup->SetActive(true);
  if (allSetsCompletionText) {
    allSetsCompletionText->set_text("축하합니다! 모든 세트를 완성했습니다! (Phase " +
                                    std::to_string(Phase) + ")");
  }
  if (allSetsRewardText) {
    // Phase counts from 1 and the prizes from 0, so phase 2 reads PhaseRewards[1].
    allSetsRewardText->set_text(
        "보상: " + std::to_string(PhaseRewards[static_cast<size_t>(Phase - 1)]) + " 골드");
  }
}

void GachaManager::CloseAllSetsCompletionPopup() {
  if (allSetsCompletionPopup)
    allSetsCompletionPopup->SetActive(false);
  // A second close finds the flag already cleared by the reset and pays nothing.
  if (!isAllSetsCompleted) {
    engine::Log::Warning("GachaManager: no phase prize is due; nothing paid.");
    return;
  }
  GiveAllSetsReward();
}

void GachaManager::GiveAllSetsReward() {
  // Read before MoveToNextPhase changes Phase, which would select another phase's prize.
  const int32_t prize = PhaseRewards[static_cast<size_t>(Phase - 1)];
  chipupdate(getMoney, velmora::SaturatingAdd(getMoney, prize), 1.0f);
  Pay(prize);
  // The next phase's save stores the prize with it.
  MoveToNextPhase();
}

// Changes the balance in memory only. Each caller must lead to a SaveGameData afterwards, and must
// start its count-up before this call.
void GachaManager::Pay(int32_t amount) {
  getMoney = velmora::SaturatingAdd(getMoney, amount);
}

// Pays owed duplicates without the result panel. The amount is zeroed before the save, so the
// stored data never holds both the payment and the debt.
void GachaManager::SettleOwedChips() {
  if (AreadyEarnMoney <= 0)
    return;
  engine::Log::Info("Owed duplicate chips paid: " + std::to_string(AreadyEarnMoney));
  chipupdate(getMoney, velmora::SaturatingAdd(getMoney, AreadyEarnMoney), 1.0f);
  Pay(AreadyEarnMoney);
  AreadyEarnMoney = 0;
  SaveGameData();
}

// Drives the balance display only. The numbers are passed by value, so getMoney does not change
// here.
void GachaManager::chipupdate(int32_t currentScore, int32_t targetScore, float waittime) {
  velmora::CountUpBalance(balanceText, currentScore, targetScore, waittime);
}

void GachaManager::OpenInventory() {
  if (!inventoryUI) {
    engine::Log::Error("InventoryUI is not assigned!");
    return;
  }
  // The screen gets pointers to the live sets and owned cards, and builds its rows from them
  // during this call.
  inventoryUI->ShowInventory(&AllSets, &PlayerInventory, Phase, PhaseRewards);
  SaveGameData();
}

// The lobby is shown before the return to the table is tried, so a return that does not happen
// leaves the player in the lobby rather than on an empty screen.
void GachaManager::CloseBoxUI() {
  const int from_table = engine().prefs().GetInt(keys::kBoxAlertClick, 0);
  engine::Log::Info("boxalertclick " + std::to_string(from_table));
  if (canvasbox)
    canvasbox->SetActive(false);
  if (canvaslobby)
    canvaslobby->SetActive(true);
  if (from_table == 1)
    ReturnToTable(engine().prefs().GetInt(keys::kStage, 0));
  currentBoxOpeningStatus = BoxOpeningStatus::Ready;
}

// Through the lobby's casino entry, which checks the level gate and stores the stage and the
// balance before it opens the table.
void GachaManager::ReturnToTable(int stage) {
  velmora::Lobby* lobby = velmora::Lobby::Instance.get();
  if (lobby == nullptr) {
    engine::Log::Warning("GachaManager: no lobby to go back to the table through; staying.");
    return;
  }
  // Stages 0, 1 and 2 each have their own lobby entry. A stage that was never stored is read as 0
  // by CloseBoxUI and takes the first.
  switch (stage) {
    case 0:
      lobby->singapore();
      break;
    case 1:
      lobby->Macao();
      break;
    case 2:
      lobby->Vegas();
      break;
    default:
      engine::Log::Warning("GachaManager: no table of stage " + std::to_string(stage) +
                           "; staying in the lobby.");
  }
}
