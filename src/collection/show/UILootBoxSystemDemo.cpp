/*
 * Runs one chest from drop to revealed cards as a chain of delayed steps guarded by m_State.
 * SpawnChest readies the grid and drops the chest, SpawnCards takes over the board's picks a
 * second later, and ShowEnding puts the cards on screen half a second after that. Each delayed
 * step returns at once unless the state is the one its predecessor set, so the state has to change
 * before the next step is scheduled. m_AchievedCards carries the piece numbers between the steps,
 * while m_CardUIs keeps the shown cards until the next chest removes them.
 */
#include "collection/show/UILootBoxSystemDemo.hpp"

#include <algorithm>
#include <string>

#include "collection/board/BoxPuchase.hpp"
#include "collection/board/boxint.hpp"
#include "collection/chest_kit/AnimateScale.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/rect_transform.hpp"
#include "platform/engine/ui/grid_layout.hpp"

namespace Tarrowin {
namespace {

constexpr int kEntryScene = 0;
constexpr float kDropSeconds = 1.0f;
constexpr float kOpenSeconds = 0.5f;
constexpr float kGrowStagger = 0.1f;

const char* StateName(LootBoxState state) {
  switch (state) {
    case LootBoxState::Starting:
      return "Starting";
    case LootBoxState::Opening:
      return "Opening";
    case LootBoxState::Ending:
      return "Ending";
    case LootBoxState::Waiting:
      return "Waiting";
  }
  return "?";
}

// An unset reference is skipped, so the show runs on without that text.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object)
    object->SetActive(active);
}

}  // namespace

void UILootBoxSystemDemo::Start() {
  if (auto* chosen = engine().FindObjectOfType<velmora::boxint>()) {
    // Without a choice object, boxvalue keeps the value it had before Start and that chest opens.
    boxvalue = chosen->boxValue;
  } else {
    engine::Log::Warning("No box choice found; chest " + std::to_string(boxvalue) + " opens");
  }
  engine::Log::Info("boxvalue " + std::to_string(boxvalue));
  boxstart = engine().FindObjectOfType<velmora::BoxPuchase>();
  m_State = LootBoxState::Starting;
  m_CardAnimator = game_object().GetComponent<chest_kit::AnimateAToBUi>();
  // Waiting is set before the first chest, so if SpawnChest gives up for lack of a loot box, init
  // and Box can still try again later.
  m_State = LootBoxState::Waiting;
  engine::Log::Info(std::string("m_State ") + StateName(m_State));
  SpawnChest(boxvalue);
}

void UILootBoxSystemDemo::init(int value) {
  StartAnother(value);
}

void UILootBoxSystemDemo::Box(int value) {
  StartAnother(value);
}

// A request made during a show is dropped, not queued; the caller has to ask again once the state
// is Waiting.
void UILootBoxSystemDemo::StartAnother(int value) {
  // A chest still opening would reveal into the next one's grid.
  if (m_State != LootBoxState::Waiting) {
    engine::Log::Info(std::string("A chest is still opening (") + StateName(m_State) +
                      "); no other starts");
    return;
  }
  SpawnChest(value);
}

void UILootBoxSystemDemo::SpawnChest(int value) {
  engine::Log::Info("SpawnChest " + std::to_string(value));
  // Leaves before anything changes: the state stays Waiting and the previous cards stay on screen.
  if (!m_LootBox.Check("UILootBoxSystemDemo.m_LootBox"))
    return;
  m_Count = m_LootBox->ChestChangeGraphics(value);
  if (m_AchievedCardsUI) {
    if (auto* grid = m_AchievedCardsUI->GetComponent<engine::GridLayout>()) {
      // Three or six cards fill rows of three; any other count uses four columns, so five cards
      // make a row of four and one of one.
      const int columns = (m_Count == 3 || m_Count == 6) ? 3 : 4;
      grid->constraint = engine::GridConstraint::kFixedColumnCount;
      grid->constraint_count = columns;
      // Exactly as wide as its columns, so the cards stand centred.
      if (engine::RectTransform* rect = m_AchievedCardsUI->rect_transform()) {
        // Three columns take three cells, the two gaps between them and both side paddings.
        rect->size_delta.x = float(columns) * grid->cell_size.x +
                             float(columns - 1) * grid->spacing.x + grid->padding.left +
                             grid->padding.right;
      }
    }
  }
  m_LootBox->ChestDrop();
  if (m_Counter) {
    m_Counter->game_object().SetActive(true);
    m_Counter->UpdateCounter(m_Count);
  }
  // A negative count is raised to 0 first, as the cast to size_t would turn it into a huge size.
  m_AchievedCards.assign(static_cast<size_t>(std::max(m_Count, 0)), 0);
  for (const engine::Ref<CardUI>& card : m_CardUIs) {
    if (card)
      engine().Destroy(&card->game_object());
  }
  m_CardUIs.clear();
  SetActive(m_TextWelcome, false);
  SetActive(m_TextYouGot, false);
  SetActive(m_TextPressContinue, false);
  m_State = LootBoxState::Opening;
  Invoke("SpawnCards", kDropSeconds, [this] { SpawnCards(); });
}

void UILootBoxSystemDemo::SpawnCards() {
  if (m_State != LootBoxState::Opening)
    return;
  engine::Log::Info("SpawnCards");
  static const std::vector<int> kNone;
  // With no board the empty list stands in: nothing is revealed, yet the show still runs through
  // to Waiting.
  const std::vector<int>& picked = boxstart ? boxstart->pickArray : kNone;
  // One card per picked piece, as many as the chest holds.
  const size_t revealed = std::min(picked.size(), m_AchievedCards.size());
  for (size_t i = 0; i < revealed; ++i) {
    m_AchievedCards[i] = picked[i];
    const chest_kit::SOCard* card =
        m_CardsDB ? m_CardsDB->GetCard(static_cast<int>(i), engine().random()) : nullptr;
    if (card != nullptr) {
      const engine::Color color = GetRarityColor(static_cast<int>(card->rarity));
      // The same card view and chest colour are overwritten on every pass, so the last card found
      // decides what they hold when the chest opens.
      if (m_CardUI)
        m_CardUI->SetCard(color, card->image, card->name);
      if (m_LootBox)
        m_LootBox->SetRarityColor(color);
    }
    engine::Log::Info("m_AchievedCards " + std::to_string(i) + " " +
                      std::to_string(m_AchievedCards[i]));
  }
  // Drops the zero-filled slots that got no pick; ShowEnding would otherwise take each for piece
  // 0.
  m_AchievedCards.resize(revealed);
  if (m_LootBox) {
    m_LootBox->ChestQuickOpens();
  }
  m_Count = 0;
  if (m_Counter)
    m_Counter->UpdateCounter(0);
  if (m_LootBox)
    m_LootBox->ChestEmpty();
  m_State = LootBoxState::Ending;
  Invoke("ShowEnding", kOpenSeconds, [this] { ShowEnding(); });
}

void UILootBoxSystemDemo::ShowEnding() {
  if (m_State != LootBoxState::Ending)
    return;
  engine::Log::Info("ShowEnding");
  if (m_CardAnimator)
    m_CardAnimator->ResetAnimation();
  const size_t count = m_AchievedCards.size();
  for (size_t k = 0; k < count; ++k) {
    const int piece = m_AchievedCards[k];
    engine::Log::Info("reveal " + std::to_string(k) + " piece " + std::to_string(piece));
    // The negative test comes first because the cast would hide the sign; a piece without a
    // template is skipped and the others still appear.
    if (piece < 0 || static_cast<size_t>(piece) >= m_AchievedObj.size()) {
      engine::Log::Warning("There is no card for piece " + std::to_string(piece) +
                           "; it is not shown");
      continue;
    }
    engine::GameObject* shown =
        engine().Instantiate(m_AchievedObj[static_cast<size_t>(piece)], m_AchievedCardsUI.get());
    m_CardUIs.emplace_back(shown->GetComponent<CardUI>());
    // The last card grows first, the first last.
    if (auto* grow = shown->GetComponent<chest_kit::AnimateScale>())
      grow->StartAnimation(static_cast<float>(count - k) * kGrowStagger);
  }
  if (m_Counter)
    m_Counter->game_object().SetActive(false);
  if (m_LootBox)
    m_LootBox->ChestDisappear();
  SetActive(m_TextYouGot, true);
  SetActive(m_TextPressContinue, true);
  // From here on StartAnother accepts the next chest.
  m_State = LootBoxState::Waiting;
}

void UILootBoxSystemDemo::SceneGame() {
  engine().LoadScene(kEntryScene);
}

// A number that matches none of the named rarities gets the grey of the default case.
engine::Color UILootBoxSystemDemo::GetRarityColor(int r) const {
  switch (static_cast<chest_kit::Rarity>(r)) {
    case chest_kit::Rarity::legendary:
      return {1.0f, 0.88235295f, 0.0f, 1.0f};
    case chest_kit::Rarity::epic:
      return {0.7921569f, 0.2627451f, 0.98039216f, 1.0f};
    case chest_kit::Rarity::rare:
      return {0.2901961f, 0.627451f, 0.94509804f, 1.0f};
    case chest_kit::Rarity::uncommon:
      return {0.64705884f, 0.8862745f, 0.22352941f, 1.0f};
    default:
      return {0.7372549f, 0.7372549f, 0.7372549f, 1.0f};
  }
}

engine::Color UILootBoxSystemDemo::starimage(int r) const {
  return GetRarityColor(r);
}

}  // namespace Tarrowin
