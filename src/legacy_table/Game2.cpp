// Game2: the set-up, the per-frame work, the deck and its draws, the small UI helpers, the
// no-money popup and leaving the table.
#include "legacy_table/Game2.hpp"

#include <string>
#include <utility>

#include "legacy_table/Card2.hpp"
#include "legacy_table/LegacyDeck.hpp"
#include "legacy_table/LegacyMission.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/engine/input.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/tween/tween.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/graphic.hpp"
#include "platform/store/preference_store.hpp"
#include "shared/chip_amount.hpp"
#include "shared/format.hpp"
#include "shared/pref_keys.hpp"
#include "shared/shoe.hpp"
#include "table/TableStore.hpp"

namespace velmora {
namespace {

using engine::Vec2;
using engine::Vec3;
namespace tween = engine::tween;

constexpr char kLegacyScene[] = "Game";
constexpr char kLeaveScene[] = "Lobby";
constexpr int32_t kClaimChips = 500;

}  // namespace

// --- set-up before the first frame

void Game2::Start() {
  engine::PreferenceStore& prefs = engine().prefs();
  sfx = false;
  missionCount = ReadStoredInt(prefs, keys::kLegacyMission, 0);
  missionValue = ReadStoredInt(prefs, keys::kLegacyMissionLevel, 0);
  Level = ReadStoredInt(prefs, keys::kLevel, 1);
  xp = ReadStoredInt(prefs, keys::kXp, 1);
  // The band's chips go to the balance that is loaded below, so the band loaded now pays
  // nothing during this visit.
  LevelCheck();
  if (FindLegacyMission(missionValue) == nullptr) {
    engine::Log::Warning("MissionLevel " + std::to_string(missionValue) +
                         " is no mission of this table; no hand counts toward it.");
  }
  missionGoalUpdate();
  mission();
  missioncomplete = false;
  // Number texts never follow the machine's locale, so there is no culture to set.
  engine().application().set_target_frame_rate(60);
  CardDeck = LegacyStartDeck();
  if (AutoBetParent.size() >= 2) {
    SetActive(AutoBetParent[0], true);
    SetActive(AutoBetParent[1], false);
  }
  myscoreboard = myScoreBoard ? myScoreBoard->rect_transform() : nullptr;
  SetText(shufflingText, "");
  if (engine::GameObject* keep = engine().Find("DontDestroy", true))
    engine().DontDestroyOnLoad(keep);
  status = Status::Bet;
  myMoney = ReadStoredInt(prefs, keys::kMoney, 250);
  prefs.Save();
  UpdateMoneyText();
  OpenPanels(0);
  CheckChips();
}

// --- every frame

void Game2::Update() {
  UpdateMoneyText();
  // A developer restarts the table from its set-up.
  if (engine().application().developer_mode() && engine().input().GetKeyDown(engine::Key::kSpace)) {
    engine().LoadScene(kLegacyScene);
  }
}

// --- leaving the table

void Game2::BackBtn() {
  // One way out: a second press before the lobby loads would refund the same stake again.
  if (leaving_)
    return;
  leaving_ = true;
  // A dealt hand is left with its balance stored: the stake comes back while the hand is still
  // open; once it is settled it has paid or been lost, and the balance already says which.
  if (bet > 0 && status != Status::Bet) {
    if (!settled_)
      myMoney = SaturatingAdd(myMoney, bet);
    engine::PreferenceStore& prefs = engine().prefs();
    prefs.SetInt(keys::kMoney, myMoney);
    prefs.Save();
  }
  engine().LoadScene(kLeaveScene);
}

void Game2::SettleHand() {
  settled_ = true;
}

// --- the no-money popup

void Game2::PopUpXbtn() {
  SetActive(noMoneyPop, false);
}

void Game2::PopUpClaimbtn() {
  myMoney = SaturatingAdd(myMoney, kClaimChips);
  UpdateMoneyText();
  CheckChips();
  SetActive(noMoneyPop, false);
}

// --- panels and labels

void Game2::OpenPanels(int id) {
  for (size_t i = 0; i < panels.size(); ++i)
    SetActive(panels[i], static_cast<int>(i) == id);
}

void Game2::UpdateMoneyText() {
  SetText(myMoneyText, FormatMoney(myMoney, ZeroText::kDigit));
}

void Game2::CheckChips() {
  if (!chipParent) {
    ReportMissingReference();
    return;
  }
  for (int id = 0; id < 5 && id < chipParent->child_count(); ++id) {
    if (auto* button = chipParent->child(id)->GetComponent<engine::Button>())
      button->set_interactable(myMoney >= kChipValues[id]);
  }
}

void Game2::PlayButtonSound() {
  if (!backBtnSfx || !buttonSound)
    return;
  if (auto* source = backBtnSfx->GetComponent<engine::AudioSource>())
    source->PlayOneShot(buttonSound);
}

void Game2::SetText(const engine::Ref<engine::Label>& label, std::string text) {
  if (label)
    label->set_text(std::move(text));
  else
    ReportMissingReference();
}

void Game2::SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object)
    object->SetActive(active);
  else
    ReportMissingReference();
}

void Game2::SetBannerGraphic(int child, bool enabled) {
  if (!checkScore || child >= checkScore->child_count()) {
    ReportMissingReference();
    return;
  }
  if (auto* graphic = checkScore->child(child)->GetComponent<engine::Graphic>())
    graphic->set_enabled(enabled);
}

void Game2::MoveBoard(engine::RectTransform* board, Vec2 to, float seconds, engine::Ease ease) {
  if (board == nullptr) {
    ReportMissingReference();
    return;
  }
  tween::AnchorPos(*board, to, seconds).SetEase(ease);
}

// A scene without one of the table's labels or objects still plays; saying so once is enough.
void Game2::ReportMissingReference() {
  if (reported_missing_reference_)
    return;
  reported_missing_reference_ = true;
  engine::Log::Warning("Game2: a scene reference is not set; the table plays on without it.");
}

// --- the deck and the draws

void Game2::RefillDeck(size_t needed) {
  if (CardDeck.size() >= needed)
    return;
  // The deck is only refilled at a hand end, so a long hand from a short deck can run out.
  engine::Log::Warning("The deck holds " + std::to_string(CardDeck.size()) +
                       " cards; one deck in deck order is added.");
  const std::vector<std::string> deck = LegacyFreshDeck();
  CardDeck.insert(CardDeck.end(), deck.begin(), deck.end());
}

std::string Game2::TakeCardAt(size_t index) {
  RefillDeck(index + 1);
  return TakeCard(CardDeck, static_cast<int>(index));
}

std::string Game2::TakeRandomCard() {
  RefillDeck(1);
  return TakeCard(CardDeck, engine().random().Range(0, static_cast<int>(CardDeck.size())));
}

Card2* Game2::MakeCard(const std::string& card_id, Vec2 spawn, Vec2 slot) {
  Card2* card = CreateCard<Card2>(engine(), cardPrefab, card_id, spawn, sortingOrder, cards);
  // Unlike the main table's, the card keeps the template's size here (a player's draw grows it
  // itself), and the hole card shows its back once it starts to fly.
  if (card != nullptr)
    card->newPos = slot;
  return card;
}

Card2* Game2::DealCard(size_t index, Vec2 slot, std::vector<engine::Ref<Card2>>& hand) {
  Card2* card = MakeCard(TakeCardAt(index), {6.0f, 7.5f}, slot);
  if (card != nullptr)
    hand.emplace_back(card);
  return card;
}

Card2* Game2::DrawCard(Draw draw) {
  const bool dealer = draw == Draw::kDealer || draw == Draw::kDealerDuringSplit;
  std::vector<engine::Ref<Card2>>& hand =
      dealer ? computerCards : (draw == Draw::kSplitHand2 ? myCards2 : myCards);
  const bool split_hand = draw == Draw::kSplitHand1 || draw == Draw::kSplitHand2;
  const float slide = split_hand ? 0.1f : 0.25f;
  // The new card lands right of where the last card lay before the others make room.
  float x = 0.0f;
  if (!hand.empty() && hand.back())
    x = hand.back()->transform().position().x;
  Card2* card = MakeCard(TakeRandomCard(), {3.8f, 1.6f}, {x + 0.25f, dealer ? 3.25f : -0.2f});
  if (card != nullptr && !dealer)
    tween::Scale(card->transform(), Vec3{0.7f, 0.7f, 0.0f}, 0.1f);
  for (const engine::Ref<Card2>& held : hand) {
    if (!held)
      continue;
    held->CardMovenewPos = {held->transform().position().x - slide, -0.2f};
    if (draw == Draw::kDealerDuringSplit) {
      held->ComputernewCardMove();
      RefreshScores3();
    } else {
      held->newCardMove();
      if (draw == Draw::kSplitHand1)
        RefreshScores1();
      else if (draw == Draw::kSplitHand2)
        RefreshScores2();
    }
  }
  if (card != nullptr)
    hand.emplace_back(card);
  return card;
}

Card2* Game2::HoleCard() const {
  if (computerCards.size() < 2 || !computerCards[1]) {
    engine::Log::Warning("Game2: the dealer has no hole card.");
    return nullptr;
  }
  return computerCards[1].get();
}

void Game2::TurnHoleCard() {
  if (Card2* hole = HoleCard())
    hole->OpenCard();
}

void Game2::ScaleHand(const std::vector<engine::Ref<Card2>>& hand, int id) {
  for (const engine::Ref<Card2>& card : hand) {
    if (card)
      card->cardScale(id);
  }
}

}  // namespace velmora
