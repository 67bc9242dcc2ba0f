// The room's activation, the balance and box-count labels and the tables it rebuilds.
#include "collection/GachaManager.hpp"

#include <string>

#include "lobby/levelManager.hpp"
#include "platform/engine/log.hpp"
#include "platform/store/preference_store.hpp"
#include "shared/format.hpp"
#include "shared/pref_keys.hpp"

namespace collection = velmora::collection;
namespace keys = velmora::keys;

namespace {

// The room offers this many boxes of each tier whenever it opens.
constexpr int kBoxesOffered = 100;
const engine::Color kEmptyTierTint{0.5f, 0.5f, 0.5f, 1.0f};

// The color tag wraps the prize alone, so only that part of the label, such as 50K, is tinted.
std::string RewardLine(std::string_view prize) {
  return "COMPLETE THE CARD COLLECTION \nTO WIN THE GRAND PRIZE <color=#ffdc42ff>" +
         std::string(prize) + "</color>";
}

}  // namespace

// The order matters: the tables are built and the counts, cards and stars reset before
// LoadGameData runs, and the balance is read before owed chips are settled. BoxCheckRemaining
// comes after the counts are set because it draws from them.
void GachaManager::OnEnable() {
  InitializeSets();
  InitializeBoxes();
  // Emptied first, so no card from an earlier activation is still in the set when loading starts.
  PlayerInventory.clear();
  InitPersonalInfo();
  box1Remaining = kBoxesOffered;
  box2Remaining = kBoxesOffered;
  box3Remaining = kBoxesOffered;
  StarCount = 0;
  engine::Log::Info("box1Remaining " + std::to_string(box1Remaining) + " box2Remaining " +
                    std::to_string(box2Remaining) + " box3Remaining " +
                    std::to_string(box3Remaining));
  BoxCheckRemaining();
  LoadGameData();
  // Chips owed by an opening whose panel never closed (the room left, or the game killed).
  SettleOwedChips();
  ResumePrizes();
}

void GachaManager::InitPersonalInfo() {
  engine::PreferenceStore& prefs = engine().prefs();
  // A store without these keys gives a balance of 1000 and level 1.
  getMoney = prefs.GetInt(keys::kMoney, 1000);
  level = prefs.GetInt(keys::kLevel, 1);
  if (velmora::levelManager* levels = velmora::levelManager::Instance.get()) {
    levels->LevelInit();
  } else {
    engine::Log::Warning("GachaManager: no levelManager to reload; the level stays as stored.");
  }
  UpdateMoney();
}

// Redraws the label from getMoney and does not touch the store, so code that changes the balance
// has to call this for the change to show.
void GachaManager::UpdateMoney() {
  if (balanceText)
    balanceText->set_text(velmora::FormatMoney(getMoney, velmora::ZeroText::kDigit));
}

// Points at the member itself, so a caller can lower the count through it. Callers with an
// unchecked index have to test for null.
int* GachaManager::RemainingOf(int boxIndex) {
  switch (boxIndex) {
    case 0:
      return &box1Remaining;
    case 1:
      return &box2Remaining;
    case 2:
      return &box3Remaining;
    default:
      return nullptr;
  }
}

// Any index other than 0 or 1 gives the third tier's view, with no null result as in RemainingOf,
// so the index has to be checked beforehand.
GachaManager::TierView GachaManager::TierOf(int boxIndex) const {
  switch (boxIndex) {
    case 0:
      return {box1text, boxspeech1, box1Image};
    case 1:
      return {box2text, boxspeech2, box2Image};
    default:
      return {box3text, boxspeech3, box3Image};
  }
}

void GachaManager::BoxCheckRemaining() {
  for (int index = 0; index < collection::kBoxTierCount; ++index) {
    // Dereferenced without a test because the loop stays within 0 to 2, where RemainingOf is never
    // null.
    const int count = *RemainingOf(index);
    const TierView tier = TierOf(index);
    if (tier.label)
      tier.label->set_text("+" + std::to_string(count));
    // A tier with boxes left gets only its new label, such as +100; hiding the bubble and greying
    // the image are for empty tiers.
    if (count > 0)
      continue;
    if (tier.bubble)
      tier.bubble->SetActive(false);
    if (tier.image)
      tier.image->set_color(kEmptyTierTint);
  }
}

void GachaManager::InitializeSets() {
  // Activation runs this again and again; without the clear, a second visit would leave ten sets
  // instead of five.
  AllSets.clear();
  // Runs on across all sets, while place starts again at 1 in each: the first card of set 2 is id
  // 201 with sprite index 9.
  int sprite_index = 0;
  for (const collection::SetRow& row : collection::SetTable()) {
    velmora::ItemSet set(row.id, std::string(row.name), row.reward, RewardLine(row.reward_short),
                         std::string(collection::kSetCompletedText));
    int place = 1;
    for (const collection::CardRow& card : row.cards) {
      std::shared_ptr<engine::Sprite> image;
      // A short sprite list leaves the image null, but the card is still added, so ids and places
      // stay right.
      if (sprite_index < static_cast<int>(ItemSprites.size()))
        image = ItemSprites[static_cast<size_t>(sprite_index)];
      set.Items.emplace_back(collection::CardId(row.id, place), std::string(card.name), card.grade,
                             std::move(image));
      ++place;
      ++sprite_index;
    }
    AllSets.push_back(std::move(set));
  }
  if (static_cast<int>(ItemSprites.size()) < collection::kCardCount) {
    engine::Log::Warning("GachaManager: ItemSprites holds " + std::to_string(ItemSprites.size()) +
                         " of the 45 card sprites; the others show no picture.");
  }
}

// Copies rows in table order, so index 0 is tier 1. Grades missing from a row stay out of the map:
// the first box has entries for grades 1 to 4 and none for 5.
void GachaManager::InitializeBoxes() {
  Boxes.clear();
  for (const collection::BoxRow& row : collection::BoxTable()) {
    std::map<int, float> chances;
    for (const collection::GradeChance& chance : row.chances)
      chances[chance.grade] = chance.percent;
    Boxes.emplace_back(std::string(row.name), row.item_count, std::move(chances));
  }
}
