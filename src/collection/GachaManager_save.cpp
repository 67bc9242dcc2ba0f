// The collection in the preference store: load, save, the reset that ends a phase and the two
// developer tools.
#include <algorithm>
#include <optional>
#include <string>

#include "collection/GachaManager.hpp"
#include "platform/engine/application.hpp"
#include "platform/engine/log.hpp"
#include "platform/store/preference_store.hpp"
#include "shared/pref_keys.hpp"

namespace collection = velmora::collection;
namespace keys = velmora::keys;

namespace {

// The owned ids of a stored collection, or none when the text is not an object with a list of
// whole numbers under "items".
std::optional<std::vector<int>> ReadInventoryIds(const std::string& text) {
  const auto json = engine::json::Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded() || !json.is_object())
    return std::nullopt;
  const auto items = json.find("items");
  if (items == json.end() || !items->is_array())
    return std::nullopt;
  const auto record = engine::json::FromJson<GachaManager::SerializableInventory>(json);
  // The record keeps an empty list when any element is not a whole number.
  if (!record || record->items.size() != items->size())
    return std::nullopt;
  return record->items;
}

std::string Shortened(const std::string& text) {
  constexpr size_t kShown = 80;
  return text.size() <= kShown ? text : text.substr(0, kShown) + "...";
}

}  // namespace

void GachaManager::LoadGameData() {
  engine::PreferenceStore& prefs = engine().prefs();
  PlayerInventory.clear();
  std::optional<std::vector<int>> ids;
  if (prefs.HasKey(keys::kPlayerInventory)) {
    const std::string text = prefs.GetString(keys::kPlayerInventory, "");
    ids = ReadInventoryIds(text);
    if (!ids) {
      engine::Log::Warning("GachaManager: the stored PlayerInventory \"" + Shortened(text) +
                           "\" is not a card list; the collection starts empty.");
    }
  } else {
    engine::Log::Info("PlayerInventory not found: the collection starts empty.");
  }
  if (ids) {
    for (int id : *ids) {
      if (collection::IsCardId(id)) {
        PlayerInventory.insert(id);
      } else {
        engine::Log::Warning("GachaManager: dropped the stored card id " + std::to_string(id) +
                             ", which is not one of the 45 cards.");
      }
    }
    for (size_t position = 0; position < AllSets.size(); ++position) {
      AllSets[position].IsCompleted =
          prefs.GetInt(keys::SetCompletedKey(static_cast<int>(position)), 0) == 1;
    }
    engine::Log::Info("PlayerInventory loaded: " + std::to_string(PlayerInventory.size()) +
                      " cards");
  }
  StarCount = prefs.GetInt(keys::kStarCount, 0);
  Phase = prefs.GetInt(keys::kCurrentPhase, 1);
  if (Phase < 1 || Phase > collection::kPhaseCount) {
    engine::Log::Warning("GachaManager: the stored CurrentPhase " + std::to_string(Phase) +
                         " is not 1 to 3; phase 1 is used.");
    Phase = 1;
  }
  AreadyEarnMoney = std::max(0, prefs.GetInt(keys::kAreadyEarnMoney, 0));
  engine::Log::Info("StarCount " + std::to_string(StarCount) + ", Phase " + std::to_string(Phase));
}

void GachaManager::SaveGameData() {
  engine::PreferenceStore& prefs = engine().prefs();
  prefs.SetString(keys::kPlayerInventory,
                  engine::json::ToText(SerializableInventory(PlayerInventory)));
  prefs.SetInt(keys::kStarCount, StarCount);
  prefs.SetInt(keys::kMoney, getMoney);
  prefs.SetInt(keys::kCurrentPhase, Phase);
  for (size_t position = 0; position < AllSets.size(); ++position) {
    const int place = static_cast<int>(position);
    // A set waiting for its popup has not paid its prize yet: stored as not completed, a kill
    // before the popup leaves it to be found complete again at the next activation.
    const bool waiting =
        std::find(CompletedSets.begin(), CompletedSets.end(), place) != CompletedSets.end();
    prefs.SetInt(keys::SetCompletedKey(place), AllSets[position].IsCompleted && !waiting ? 1 : 0);
  }
  prefs.SetInt(keys::kBox1Remaining, box1Remaining);
  prefs.SetInt(keys::kBox2Remaining, box2Remaining);
  prefs.SetInt(keys::kBox3Remaining, box3Remaining);
  prefs.SetInt(keys::kAreadyEarnMoney, AreadyEarnMoney);
  prefs.Save();
  engine::Log::Info("SaveGameData money " + std::to_string(prefs.GetInt(keys::kMoney, 0)) +
                    ", Phase " + std::to_string(Phase));
}

void GachaManager::ResetAllSets() {
  PlayerInventory.clear();
  StarCount = 0;
  for (velmora::ItemSet& set : AllSets)
    set.IsCompleted = false;
  CompletedSets.clear();
  isAllSetsCompleted = false;
  SaveGameData();
}

void GachaManager::MoveToNextPhase() {
  Phase = Phase % collection::kPhaseCount + 1;
  engine().prefs().SetInt(keys::kCurrentPhase, Phase);
  // One save carries the new phase, the emptied collection and the phase prize paid just
  // before, so a kill can neither repeat nor lose the prize.
  ResetAllSets();
}

void GachaManager::ClearAllPlayerPrefs() {
  if (!engine().application().developer_mode()) {
    engine::Log::Warning(
        "GachaManager: ClearAllPlayerPrefs wipes every stored value and runs only in developer "
        "mode (--dev); nothing was deleted.");
    return;
  }
  engine().prefs().DeleteAll();
  engine().prefs().Save();
  PlayerInventory.clear();
  StarCount = 0;
  for (velmora::ItemSet& set : AllSets)
    set.IsCompleted = false;
  box1Remaining = 1;
  box2Remaining = 1;
  box3Remaining = 1;
  engine::Log::Info("ClearAllPlayerPrefs: the store is empty; boxes 1, 1, 1");
  SaveGameData();
}

void GachaManager::CheckInventory() {
  engine::Log::Info("StarCount " + std::to_string(StarCount));
  for (const velmora::ItemSet& set : AllSets) {
    engine::Log::Info("Set " + std::to_string(set.SetID));
    for (const velmora::Item& item : set.Items) {
      engine::Log::Info(item.ItemName +
                        (PlayerInventory.contains(item.ItemID) ? ": owned" : ": not owned"));
    }
  }
}
