// Game: registration, the set-up for the stored stage, the per-frame work, leaving the table,
// and the shoe with its draw, reshuffle and card count.
#include "table/Game.hpp"

#include <string>
#include <utility>

#include "collection/BoxPick.hpp"
#include "lobby/MissionManager.hpp"
#include "lobby/levelManager.hpp"
#include "lobby/missionTimer.hpp"
#include "platform/engine/input.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/tween/tween.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/store/preference_store.hpp"
#include "platform/store/save_package.hpp"
#include "platform/store/storage.hpp"
#include "shared/chip_amount.hpp"
#include "shared/hi_lo.hpp"
#include "shared/pref_keys.hpp"
#include "shared/shoe.hpp"
#include "shared/stage_table.hpp"
#include "table/Card.hpp"
#include "table/DealerStage.hpp"
#include "table/HandFan.hpp"
#include "table/TableSound.hpp"
#include "table/TableStore.hpp"

namespace velmora {
namespace {

using engine::Vec2;
using engine::Vec3;
namespace tween = engine::tween;

// Position log for one bet spot, in world and local coordinates; an unset spot is skipped without
// a word.
void LogSpot(const char* name, const engine::Ref<engine::SpriteRenderer>& spot) {
  if (!spot)
    return;
  const Vec3 world = spot->transform().position();
  const Vec3 local = spot->transform().local_position();
  engine::Log::Info(std::string(name) + " position (" + std::to_string(world.x) + ", " +
                    std::to_string(world.y) + ") local (" + std::to_string(local.x) + ", " +
                    std::to_string(local.y) + ")");
}

}  // namespace

// Writes through a reference that may be unset: the text is then dropped and a warning shared with
// SetActive is logged once per Game object.
void Game::SetText(const engine::Ref<engine::Label>& label, std::string text) {
  if (label) {
    label->set_text(std::move(text));
  } else {
    ReportMissingReference();
  }
}

void Game::SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) {
    object->SetActive(active);
  } else {
    ReportMissingReference();
  }
}

// A scene without one of the table's labels or objects still plays; saying so once is enough
// (the shoe counter alone would say it every frame).
void Game::ReportMissingReference() {
  if (reported_missing_reference_)
    return;
  reported_missing_reference_ = true;
  engine::Log::Warning("Game: a scene reference is not set; the table plays on without it.");
}

// --- set-up before the first frame

void Game::LoadStage() {
  // Reads the table by index, so `stage` must already be validated; Start does that just before
  // calling here.
  const StageInfo& info = StageTable(stage);
  engine::Resources& resources = engine().resources();
  for (int i = 0; i < 5; ++i) {
    auto sprite = resources.LoadSprite(info.chip_images[static_cast<size_t>(i)]);
    // The sprite list and the chip buttons are filled independently, each with its own bounds
    // check, so a scene with fewer than five of either still loads the rest.
    if (static_cast<size_t>(i) < chips.size())
      chips[static_cast<size_t>(i)] = sprite;
    if (chipParent && i < chipParent->child_count()) {
      if (auto* image = chipParent->child(i)->GetComponent<engine::Image>()) {
        image->set_sprite(sprite);
      }
    }
  }
  if (BG)
    BG->set_sprite(resources.LoadSprite(info.table_background));
  if (StartinfoUI) {
    if (auto* portrait = StartinfoUI->GetComponent<engine::Image>()) {
      portrait->set_sprite(resources.LoadSprite(info.dealer_portrait));
    }
  }
  maxBet = info.max_bet;
  chip.assign(info.chip_values.begin(), info.chip_values.end());

  // The full shoe has to exist before the load because it is passed to Load along with the key.
  // What comes back goes through CheckLoadedShoe before it becomes the live shoe.
  tempCardDeck = FullShoe(info.decks);
  CheckedShoe loaded = CheckLoadedShoe(
      engine().save_package().Load(std::string(info.shoe_key), tempCardDeck), stage);
  CardDeck = std::move(loaded.shoe);
  // A shoe longer than the stage's full size is kept for now and merely flagged. RestartCheck
  // reads the flag and starts the shuffle, so the cards loaded here can still be dealt first. If
  // the full size were 312, then 313 cards would set the flag and 312 would not.
  if (static_cast<int>(CardDeck.size()) > info.full_shoe_size() &&
      info.overlong_shoe == OverlongShoe::kReshuffleDue) {
    isshuffling = true;
  }
  SetText(carddeckCountText, ShoeCounterText(CardDeck.size(), stage));
  isSurrender = info.surrender_offered;
  // The running count describes the cards already gone from this stage's shoe, so it is read under
  // the same stage as the shoe.
  cardcountingTempscore = ReadStoredInt(engine().prefs(), std::string(info.running_count_key), 0);
}

void Game::Start() {
  engine::PreferenceStore& prefs = engine().prefs();
  DeckRamdom = 0;
  if (insurebettext && insurebetSprite) {
    const Vec3 spot = insurebetSprite->transform().position();
    insurebettext->transform().set_position({spot.x, spot.y - 0.5f, 0.0f});
  }
  Highbankrollranking = ReadStoredInt(prefs, keys::kHighBankrollRanking, 0);
  HighLevelranking = ReadStoredInt(prefs, keys::kHighLevelRanking, 0);
  // A stage outside the table plays as Singapore (logged by ValidatedStage).
  stage = ValidatedStage(ReadStoredInt(prefs, keys::kStage, 0));
  LoadStage();

  const int login = ReadStoredInt(prefs, keys::kGpgsLogin, 0);
  if (login == 0)
    ServicesLogin = false;
  if (login == 1)
    ServicesLogin = true;

  if (levelManager::Instance.Check("levelManager::Instance") &&
      HighLevelranking < levelManager::Instance->Level) {
    HighLevelranking = levelManager::Instance->Level;
    LevelRankingUpdate();
  }
  if (DealerStage::Instance.Check("DealerStage::Instance"))
    DealerStage::Instance->DealerInit();
  if (MissionManager::Instance.Check("MissionManager::Instance")) {
    MissionManager& missions = *MissionManager::Instance;
    missions.missionInit();
    missions.mission();
    if (missionTimer::Instance.Check("missionTimer::Instance")) {
      missionTimer::Instance->timerCheck();
    }
    missions.missionResultCheck();
    if (missions.missioncomplete) {
      missions.missionbtn();
      SetActive(chipParent, false);
    }
  }
  StartRoutine(ParticleSetOFF(0));
  PlayCount = ReadStoredInt(prefs, keys::kPlayCount, 0);
  WinCount = ReadStoredInt(prefs, keys::kWinCount, 0);
  BlackjackCount = ReadStoredInt(prefs, keys::kBlackjackCount, 0);
  CardCountingValue();
  if (levelManager::Instance)
    levelManager::Instance->LevelInit();

  // Number texts never follow the machine's locale, so there is no culture to set.
  engine().application().set_target_frame_rate(60);
  if (AutoBetParent.size() >= 2) {
    SetActive(AutoBetParent[0], true);
    SetActive(AutoBetParent[1], false);
  }
  ShowAudioSettings();
  myscoreboard = myScoreBoard ? myScoreBoard->rect_transform() : nullptr;
  SetText(shufflingText, "");
  if (engine::GameObject* keep = engine().Find("DontDestroy", true)) {
    engine().DontDestroyOnLoad(keep);
  }
  status = Status::Bet;
  chipSortoder = -20;
  sortingOrder = -40;
  myMoney = ReadStoredInt(prefs, keys::kMoney, 250);
  prefs.Save();
  if (Highbankrollranking < myMoney) {
    Highbankrollranking = myMoney;
    RankingUpdate();
  }
  UpdateMoneyText();
  StartRoutine(Coopenpanels(0));
}

// --- every frame

void Game::Update() {
  // With no stake the spot shows no chip. The test for an existing sprite keeps this from setting
  // null again on each idle frame.
  if (status == Status::Bet && bet == 0 && betSprite && betSprite->sprite()) {
    betSprite->set_sprite(nullptr);
  }
  const engine::Input& input = engine().input();
  if (input.GetKeyDown(engine::Key::kSpace)) {
    LogSpot("betSprite", betSprite);
    LogSpot("betSprite1", betSprite1);
    LogSpot("betSprite2", betSprite2);
  }
  // Android reports its back button as the Escape key; on other platforms Escape does nothing
  // here.
  if (engine().application().is_android() && input.GetKeyDown(engine::Key::kEscape))
    BackBtn();
  SetText(carddeckCountText, ShoeCounterText(CardDeck.size(), stage));
}

void Game::OnApplicationQuit() {
  // The next launch shows the title screen.
  engine().prefs().DeleteKey(keys::kMenuLoad);
}

// --- leaving the table

void Game::BackBtn() {
  // One way out: a second press, the back key or the box alert while the menu loads would
  // refund the same stake again.
  if (leaving_)
    return;
  leaving_ = true;
  engine::PreferenceStore& prefs = engine().prefs();
  if (bet >= 1 && !dealt_) {
    myMoney = SaturatingAdd(myMoney, bet);
    prefs.SetInt(keys::kMoney, myMoney);
    prefs.Save();
    PlayTableSound("button");
    // The refunded stake stays on the label but can no longer be dealt.
    status = Status::Wait;
  }
  prefs.SetInt(keys::kPlayCount, PlayCount);
  prefs.SetInt(keys::kWinCount, WinCount);
  prefs.SetInt(keys::kBlackjackCount, BlackjackCount);
  prefs.SetInt(keys::kHighBankrollRanking, Highbankrollranking);
  prefs.SetInt(keys::kMoney, myMoney);
  prefs.SetInt(keys::kStage, stage);
  // A newly unlocked table is where the lobby should open.
  if (prefs.GetInt(keys::kIsLevel2, 0) == 1)
    prefs.SetInt(keys::kStage, 1);
  if (prefs.GetInt(keys::kIsLevel5, 0) == 1)
    prefs.SetInt(keys::kStage, 2);
  SaveShoeAndCount();
  prefs.SetInt(keys::kMenuLoad, 1);
  if (userpopup) {
    engine::Ref<engine::GameObject> popup = userpopup;
    tween::Scale(popup->transform(), Vec3{0.0f, 0.0f, 0.0f}, 0.2f)
        .SetEase(engine::Ease::kInOutExpo)
        .OnComplete([popup] {
          if (popup)
            popup->SetActive(false);
        });
  }
  Invoke("SceneLoad", 0.5f, [this] { SceneLoad(); });
}

// --- the shoe and the draw

std::string Game::PickCard() {
  if (CardDeck.empty()) {
    // Only a short shoe stored before its reshuffle gets here; play on with a fresh one.
    engine::Log::Warning("The shoe ran out during a hand; a full shoe replaces it.");
    CardDeck = FullShoeForStage(stage);
    cardcountingTempscore = 0;
  }
  const int size = static_cast<int>(CardDeck.size());
  // The upper bound of Range has to be exclusive, since the result is used directly as an index: 3
  // cards allow 0 to 2. The refill above makes sure the shoe is not empty here.
  const int index = DeckRamdom == 1 ? 0 : engine().random().Range(0, size);
  return CardDeck[static_cast<size_t>(index)];
}

// Completes a draw begun by PickCard and should run once per card drawn. One copy is removed, as a
// shoe of several decks can hold the same id more than once. An id that is not found leaves the
// shoe unchanged.
void Game::LeaveShoe(const std::string& card_id) {
  if (!RemoveFirstCopy(CardDeck, card_id)) {
    engine::Log::Warning("Card " + card_id + " was no longer in the shoe.");
  }
}

Card* Game::MakeCard(const std::string& card_id, Vec2 spawn, float scale, Vec2 destination) {
  Card* card = CreateCard<Card>(engine(), cardPrefab, card_id, spawn, sortingOrder, cards);
  if (card == nullptr)
    return nullptr;
  // Unlike the practice table's, every card takes its size as it is made, and the hole card lies
  // face down from this moment.
  tween::Scale(card->transform(), Vec3{scale, scale, 0.0f}, 0.1f);
  card->SetDestination(destination);
  return card;
}

// Complete draw for the opening deal. The id leaves the shoe even if no object could be made,
// while the hand grows only with a real card.
Card* Game::DealCard(Vec2 slot, std::vector<engine::Ref<Card>>& hand) {
  const std::string card_id = PickCard();
  Card* card = MakeCard(card_id, {6.0f, 7.5f}, 0.4f, slot);
  if (card != nullptr)
    hand.emplace_back(card);
  LeaveShoe(card_id);
  return card;
}

Card* Game::DrawToHand(const std::vector<engine::Ref<Card>>& hand, const HandShape& shape,
                       float scale, float y, std::string& card_id) {
  card_id = PickCard();
  const std::vector<float> slots = HandSlots(shape, hand.size() + 1);
  for (size_t i = 0; i < hand.size(); ++i) {
    if (hand[i])
      hand[i]->CardMovenewPos = {slots[i], y};
  }
  return MakeCard(card_id, {3.8f, 1.6f}, scale, {slots.back(), y});
}

// The hole card is the dealer's second card, index 1. Callers have to handle null, which comes
// back if that card was not dealt or no longer exists.
Card* Game::HoleCard() const {
  if (computerCards.size() < 2 || !computerCards[1]) {
    engine::Log::Warning("Game: the dealer has no hole card.");
    return nullptr;
  }
  return computerCards[1].get();
}

// --- reshuffle and count

void Game::ShufflingCheck() {
  // Both thresholds are drawn at every check, whatever the stage, to keep the stream in step.
  const int six_decks =
      engine().random().Range(kSixDeckThreshold.min_inclusive, kSixDeckThreshold.max_exclusive);
  const int four_decks =
      engine().random().Range(kFourDeckThreshold.min_inclusive, kFourDeckThreshold.max_exclusive);
  if (!IsStage(stage))
    return;
  // Any stage that does not use four decks takes the six-deck threshold.
  const int threshold = StageTable(stage).decks == 4 ? four_decks : six_decks;
  // The comparison is strict: at a threshold of 60, 59 cards ask for a shuffle and 60 do not. The
  // flag is raised here but not lowered, so one set by LoadStage survives this check.
  if (static_cast<int>(CardDeck.size()) < threshold)
    isshuffling = true;
}

engine::Routine Game::Shuffling() {
  co_await engine::Wait(0.1f);
  if (isshuffling) {
    PlayTableSound("shuffling");
    SetText(shufflingText, "Shuffling...");
    if (IsStage(stage)) {
      CardDeck = FullShoeForStage(stage);
      // The fresh shoe and its zero count go together, even if the player leaves now.
      cardcountingTempscore = 0;
    }
    co_await engine::Wait(2.5f);
    SetText(shufflingText, "");
    // Must be cleared before RestartCheck below, which would otherwise start this routine again
    // without end.
    isshuffling = false;
    // This also resets the count for a stage outside the table, where the block above was skipped.
    cardcountingTempscore = 0;
    co_await engine::Wait(0.1f);
  } else {
    co_await engine::Wait(0.1f);
  }
  RestartCheck();
}

void Game::SaveShoeAndCount() {
  engine::PreferenceStore& prefs = engine().prefs();
  if (!IsStage(stage)) {
    prefs.Save();
    return;
  }
  // One write: a stored shoe never goes with the count of another.
  prefs.SetInt(keys::RunningCountKey(stage), cardcountingTempscore);
  engine().storage().SaveWithPreferences(keys::ShoeKey(stage), CardDeck);
}

// Adds the finished hand to the running count, so it must run once per hand and before initValue
// empties the card lists. Under Hi-Lo a 5, a 6 and a king add +1 +1 -1 = +1.
void Game::CardCountingMathod() {
  for (const auto& hand : {&myCards, &myCards2}) {
    for (const engine::Ref<Card>& card : *hand) {
      if (card)
        cardcountingTempscore += HiLoTag(card->card_id());
    }
  }
  for (const engine::Ref<Card>& card : computerCards) {
    // A card still face down has not been seen.
    if (card && card->shows_face())
      cardcountingTempscore += HiLoTag(card->card_id());
  }
}

// Score and label come from one result and so agree. It reads the current shoe size and running
// count; call it after both have been updated.
void Game::CardCountingValue() {
  const TrueCount count = ComputeTrueCount(cardcountingTempscore, CardDeck.size());
  cardcountingscore = count.score;
  SetText(CardCountingText, count.text);
}

}  // namespace velmora
