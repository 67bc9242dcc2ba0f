// Game: the chain after every hand (best values, result chips, the save step, the reset), the
// one re-entry into the next hand (RestartCheck), the balance count-ups and the panel switch.
#include <string>

#include "collection/BoxPick.hpp"
#include "lobby/MissionManager.hpp"
#include "lobby/MissionUi.hpp"
#include "lobby/levelManager.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/tween/tween.hpp"
#include "platform/store/preference_store.hpp"
#include "services/AdsManager.hpp"
#include "services/Constants.hpp"
#include "shared/balance_count_up.hpp"
#include "shared/chip_amount.hpp"
#include "shared/format.hpp"
#include "shared/pref_keys.hpp"
#include "shared/stage_table.hpp"
#include "table/Card.hpp"
#include "table/DealerStage.hpp"
#include "table/Game.hpp"
#include "table/TableSound.hpp"
#include "table/betTextMove.hpp"
#include "table/chipMove.hpp"
#include "table/dealshake.hpp"

namespace velmora {
namespace {

using engine::Vec3;
namespace tween = engine::tween;

// Result chips stand for a bet spot: its sprite, at the chips' own size.
constexpr Vec3 kResultChipScale{66.51075f, 66.51075f, 0.0f};

// The float goes through 64 bits first, because a balance near the int32 limit can round up to
// 2147483648.0 as a float, which a direct 32-bit cast could not hold.
int32_t ClampToChips(float value) {
  return SaturateToChips(static_cast<int64_t>(value));
}

// A missing label, or one without a betTextMove, is skipped, so InitUI can call this for both
// labels unconditionally.
void RestartBetText(const engine::Ref<engine::Label>& label) {
  if (!label)
    return;
  if (auto* mover = label->game_object().GetComponent<betTextMove>())
    mover->RestartBetTextMove(0);
}

void ClearSprite(const engine::Ref<engine::SpriteRenderer>& spot) {
  if (spot)
    spot->set_sprite(nullptr);
}

}  // namespace

// --- the chain

engine::Routine Game::RestartGame() {
  // Runs once per finished hand, and its order is the contract: chips first, then SaveData, InitUI
  // and initValue, and RestartCheck last. The outcome must already stand in status, or in status1
  // and status2 for a split, because the chip methods below pick their moves from it.
  engine::PreferenceStore& prefs = engine().prefs();
  // The values held before this hand's comparison; a new best reaches the store next time.
  prefs.SetInt(keys::kHighBankrollRanking, Highbankrollranking);
  prefs.SetInt(keys::kHighLevelRanking, HighLevelranking);
  // The comparison is strict, so matching the old best sends no new leaderboard report.
  if (Highbankrollranking < myMoney) {
    Highbankrollranking = myMoney;
    RankingUpdate();
  }
  if (levelManager::Instance && HighLevelranking < levelManager::Instance->Level) {
    HighLevelranking = levelManager::Instance->Level;
    LevelRankingUpdate();
  }
  co_await engine::Wait(0.5f);
  co_await engine::Wait(0.5f);
  // Split is 2 once the second hand has been played. That hand's chips are then settled first, the
  // first hand's after them.
  if (Split == 2) {
    // Has to come before ResultChipMove2: the payout chip copies the sprite of betSprite2, which
    // the move clears. The same holds for the pair for the first hand and for the unsplit pair.
    ResultWinChipInit2();
    co_await engine::Wait(0.5f);
    ResultChipMove2();
    engine::Log::Debug("second hand's chips moved");
    co_await engine::Wait(1.5f);
    ResultWinChipInit1();
    co_await engine::Wait(0.5f);
    ResultChipMove1();
    UpdateMoneyText();
    co_await engine::Wait(0.5f);
    UpdateMoneyText();
    // Saving precedes both resets, since SaveData still needs bet and bet2 and InitUI still needs
    // the hands and Split. initValue wipes all of these.
    SaveData();
    InitUI();
    co_await engine::Wait(0.2f);
  } else {
    ResultWinChipInit();
    co_await engine::Wait(0.5f);
    ResultChipMove();
    engine::Log::Debug("result chips moved");
    co_await engine::Wait(0.5f);
    SetActive(SurrenderBtn, false);
    UpdateMoneyText();
    SaveData();
    InitUI();
    co_await engine::Wait(0.2f);
  }
  // Sets status back to Bet before RestartCheck runs. LastBetBtn and DealBtn, which the automatic
  // rebet relies on, return at once in any other status.
  initValue();
  co_await engine::Wait(0.2f);
  RestartCheck();
}

// Reads the finished hand's state, so it must run before initValue.
void Game::SaveData() {
  LogHandResult();
  if (DealerStage::Instance)
    DealerStage::Instance->DealerRestart();
  if (MissionManager::Instance) {
    // The result check comes before the restart call. missiondouble, set by DoubleBtn, is still in
    // place here because initValue clears it later.
    MissionManager::Instance->missionResultCheck();
    MissionManager::Instance->missionRestart();
  }
  engine::PreferenceStore& prefs = engine().prefs();
  prefs.SetInt(keys::kMoney, myMoney);
  PlayCount = SaturatingAdd(PlayCount, 1);
  prefs.SetInt(keys::kPlayCount, PlayCount);
  prefs.SetInt(keys::kWinCount, WinCount);
  prefs.SetInt(keys::kBlackjackCount, BlackjackCount);
  CardCountingMathod();
  if (levelManager::Instance) {
    // A double on the first split hand raises bet and one on the second raises bet2, so the sum is
    // the whole stake. With 100 on each hand and the first one doubled, 200 + 100 gives 300.
    levelManager::Instance->GainExperience(SaturatingAdd(bet2, bet));
    levelManager::Instance->LevelRestart();
  }
  SaveShoeAndCount();
}

// Sends the cards and the bet spots off the table but keeps the hand vectors filled. initValue
// drops those references afterwards, so the cards are still reachable while their moves are being
// started.
void Game::InitUI() {
  SetActive(myScoreBoard, false);
  SetActive(computerScoreBoard, false);
  auto discard = [](const std::vector<engine::Ref<Card>>& hand) {
    for (const engine::Ref<Card>& card : hand) {
      if (!card)
        continue;
      // The target is written before the move is started, and all cards of all hands share the
      // same one.
      card->CardDeletePos = {-6.0f, 7.5f};
      card->RestartCardMove();
    }
  };
  discard(myCards);
  if (Split == 2)
    discard(myCards2);
  discard(computerCards);
  SetActive(checkScore, false);
  ClearSprite(betSprite);
  // All three spots go to one resting place, whether or not the hand was split, so the next hand
  // starts from a single layout.
  for (const auto* spot : {&betSprite, &betSprite1, &betSprite2}) {
    if (*spot)
      tween::LocalMove((*spot)->transform(), {0.0f, -149.5f, 0.0f}, 0.5f);
  }
  if (BG)
    tween::LocalMoveY(BG->transform(), 40.0f, 0.5f);
  PlayTableSound("restart");
  if (myScoreBoard) {
    if (engine::RectTransform* rect = myScoreBoard->rect_transform()) {
      tween::AnchorPos(*rect, {-356.1f, -350.0f}, 0.5f).SetEase(engine::Ease::kInOutQuint);
    }
  }
  if (myScoreBoard2) {
    if (engine::RectTransform* rect = myScoreBoard2->rect_transform()) {
      tween::AnchorPos(*rect, {0.0f, -350.0f}, 0.5f).SetEase(engine::Ease::kInOutQuint);
    }
  }
  SetActive(myScoreBoard, false);
  SetActive(myScoreBoard2, false);
  RestartBetText(betText);
  RestartBetText(betText2);
  ClearSprite(insurebetSprite);
  ClearSprite(betSprite);
  ClearSprite(betSprite2);
  if (betSprite1 && betSprite) {
    betSprite1->transform().set_position(betSprite->transform().position());
  }
  ClearSprite(betSprite1);
}

// Resets the per-hand state without touching myMoney. By now the stake has been settled, so
// setting bet to 0 here refunds nothing.
void Game::initValue() {
  myCards.clear();
  computerCards.clear();
  myCards2.clear();
  myA = false;
  myA2 = false;
  computerA = false;
  soft17 = false;
  insure = false;
  // Both drawing orders go back to their starting values. moreBetCheck raises chipSortoder with
  // each chip, so it would otherwise keep climbing from hand to hand.
  sortingOrder = -40;
  chipSortoder = -20;
  bet = 0;
  bet1 = 0;
  bet2 = 0;
  insurebet = 0;
  // Must be 0 before the next hand, because BJCheck1 adds the returned bet onto WinMoney on a
  // push. A leftover 50 would turn a returned 100 into 150.
  WinMoney = 0;
  Split = 0;
  cardNameNum1 = 0;
  cardNameNum2 = 0;
  for (const auto* label :
       {&ResultText, &ResultText1, &ResultText2, &BustText, &BustText1, &BustText2}) {
    SetText(*label, "");
  }
  SetText(betText, FormatMoney(bet, ZeroText::kEmpty));
  SetText(betText2, FormatMoney(bet, ZeroText::kEmpty));
  // Last bet works once per betting phase: LastBetBtn clears this flag and the reset here gives it
  // back.
  isLastBtnClickable = true;
  status = Status::Bet;
  dealt_ = false;
  if (dealshake::Instance)
    dealshake::Instance->shakecount = 0;
  if (MissionManager::Instance)
    MissionManager::Instance->missiondouble = false;
}

// --- back to the next hand

void Game::RestartCheck() {
  // Runs the between-hand checks, then follows at most one of the interrupting paths: mission,
  // level reward, shuffle, in that order. Each of them returns early, so the place-your-bets step
  // at the bottom is reached only when none applies.
  engine::Log::Debug("RestartCheck");
  if (levelManager::Instance)
    levelManager::Instance->LevelCheck();
  ShufflingCheck();
  if (DealerStage::Instance)
    DealerStage::Instance->DealerBankrupCheck();
  // Placed ahead of the early returns, so the ad counter is examined even when a mission or a
  // level reward takes over the screen.
  adsCheck();
  // When a mission and a level-up fall on the same hand, only the mission is handled in this pass.
  // The level flag is left as it is.
  if (MissionManager::Instance && MissionManager::Instance->missioncomplete) {
    MissionManager::Instance->missionbtn();
    return;
  }
  if (levelManager::Instance && levelManager::Instance->islevelup) {
    levelManager::Instance->LevelRewardUI();
    return;
  }
  if (isshuffling) {
    StartRoutine(Shuffling());
    return;
  }
  restartUICheck(1);
  engine::Log::Debug("Boxnumber " + std::to_string(boxpick ? boxpick->Boxnumber : 0));
  if (MissionUi::Instance && MissionUi::Instance->rewardText) {
    MissionUi::Instance->rewardText->set_text("");
  }
}

// Asks for an interstitial once the stored hand counter reaches SHOW_INTERSTITIAL_AT. Without a
// levelManager, or at level 0 or below, it returns before the reset, so the counter keeps its
// value.
void Game::adsCheck() {
  engine::PreferenceStore& prefs = engine().prefs();
  const int played = prefs.GetInt(keys::kGamePlayed, 0);
  engine::Log::Debug("gamePlayed " + std::to_string(played));
  if (!levelManager::Instance.Check("levelManager::Instance"))
    return;
  if (levelManager::Instance->Level <= 0)
    return;
  if (played < Constants::SHOW_INTERSTITIAL_AT)
    return;
  // Reset whether or not an ad can show, so the next request comes 20 counted hands later.
  prefs.SetInt(keys::kGamePlayed, 0);
  // Saved before the ad is requested, so the zeroed counter is already written when the ad takes
  // over.
  prefs.Save();
  if (AdsManager::Instance.Check("AdsManager::Instance")) {
    AdsManager::Instance->ShowInterstitialVideoAdRestart();
  }
  engine::Log::Info("interstitial requested");
}

void Game::restartUICheck(int id) {
  if (id == 1) {
    engine::Log::Debug("restartUICheck 1");
    _StartinfoOpen(1);
  } else if (id == 0) {
    _StartinfoOpen(0);
  }
}

// Starts the banner and the rebet side by side. The banner waits 1 second and AutoCheck at least
// 1.3, so the betting panel or an automatic rebet comes after the announcement. An id other than 0
// or 1 only refreshes the card count.
void Game::_StartinfoOpen(int id) {
  if (id == 1 || id == 0) {
    engine::Log::Debug("_StartinfoOpen " + std::to_string(id));
    StartRoutine(startinfoOpen(static_cast<float>(id)));
    StartRoutine(AutoCheck(0.0f));
  }
  CardCountingValue();
}

// Delaytime works as a switch, not as a length: 0 and 1 both wait one second, and any other value
// skips the wait.
engine::Routine Game::startinfoOpen(float Delaytime) {
  auto show = [this] {
    if (!StartinfoUI)
      return;
    // The callback captures its own reference rather than reading the member, and tests it again
    // because the object may be gone when the tween ends.
    engine::Ref<engine::GameObject> info = StartinfoUI;
    tween::Scale(info->transform(), Vec3{1.0f, 1.0f, 0.0f}, 0.2f)
        .SetEase(engine::Ease::kInOutExpo)
        .OnComplete([info] {
          if (info)
            info->SetActive(true);
        });
  };
  show();
  if (Delaytime == 0.0f || Delaytime == 1.0f) {
    engine::Log::Debug("startinfoOpen");
    co_await engine::Wait(1.0f);
  }
  show();
  PlayTableSound("place your bets");
}

// --- result chips

chipMove* Game::ResultChip(Vec3 position, const engine::Ref<engine::SpriteRenderer>& like) {
  // A missing spot gives a chip without a sprite, and MakeChip may return null, so callers test
  // the result before moving it.
  return MakeChip(position, like ? like->sprite() : nullptr, -20, kResultChipScale);
}

// Adds the extra chip that a result needs on top of the stake; push and lose need none. For a win
// with the spot at (1.0, -2.0), the payout starts at (0.3, 10.0) and is sent to (0.3, -2.0), just
// left of the stake.
void Game::ResultWinChipInit() {
  const Vec3 spot = SpotPosition(betSprite);
  if (status == Status::Win) {
    if (chipMove* payout = ResultChip({spot.x - 0.7f, 10.0f, 0.0f}, betSprite)) {
      payout->WinChipmove(spot.x - 0.7f, spot.y);
    }
  } else if (status == Status::Surrender) {
    // Kept in a member because ResultChipMove sends it off half a second later, when this call has
    // long returned.
    surrenderChip_ = ResultChip(spot, betSprite);
    SetText(betText, std::to_string(WinMoney));
  }
}

// Swaps the spot's sprite for a moving chip and sends that off according to status. Any status
// other than the four outcomes leaves the stake where it is.
void Game::ResultChipMove() {
  if (status != Status::Win && status != Status::Push && status != Status::Lose &&
      status != Status::Surrender) {
    return;
  }
  // Created before the spot is cleared, because the new chip takes its sprite from there.
  chipMove* stake = ResultChip(SpotPosition(betSprite), betSprite);
  ClearSprite(betSprite);
  if (stake == nullptr)
    return;
  if (status == Status::Lose) {
    stake->ChipmoveLose();
    return;
  }
  // Win, push and surrender share this move. A surrender then sends the second chip the losing
  // way, so the stake is seen to split in two.
  stake->ChipmoveWin();
  if (status == Status::Surrender) {
    engine::Log::Debug("surrender chips");
    if (surrenderChip_)
      surrenderChip_->ChipmoveLose();
  }
}

void Game::ResultWinChipInit2() {
  if (status2 != Status2::Win2)
    return;
  const Vec3 spot = SpotPosition(betSprite2);
  if (chipMove* payout = ResultChip({spot.x - 0.7f, 10.0f, 0.0f}, betSprite2)) {
    payout->WinChipmove2(spot.x - 0.7f, spot.y);
  }
}

// Result2 is what StayBtn sets before the dealer has played, so it means undecided and nothing
// moves. Of the decided values only Lose2 takes the losing move; all others take the winning one.
void Game::ResultChipMove2() {
  if (status2 == Status2::Result2)
    return;
  chipMove* stake = ResultChip(SpotPosition(betSprite2), betSprite2);
  ClearSprite(betSprite2);
  if (stake == nullptr)
    return;
  if (status2 == Status2::Lose2) {
    stake->ChipmoveLose2();
  } else {
    stake->ChipmoveWin2();
  }
}

void Game::ResultWinChipInit1() {
  if (status1 != Status1::Win1)
    return;
  const Vec3 spot = SpotPosition(betSprite1);
  if (chipMove* payout = ResultChip({spot.x - 0.7f, 10.0f, 0.0f}, betSprite1)) {
    payout->WinChipmove(spot.x - 0.7f, spot.y);
  }
}

void Game::ResultChipMove1() {
  if (status1 == Status1::Result1)
    return;
  chipMove* stake = ResultChip(SpotPosition(betSprite1), betSprite1);
  ClearSprite(betSprite1);
  // The unsplit spot is emptied as well, so no stake picture remains there once the first split
  // hand has been settled.
  ClearSprite(betSprite);
  if (stake == nullptr)
    return;
  if (status1 == Status1::Lose1) {
    stake->ChipmoveLose1();
  } else {
    stake->ChipmoveWin1();
  }
}

// Must run before insurechipmove, which clears the sprite copied here. The payout starts 10 units
// above the insurance spot and is sent to a point 0.5 above it.
void Game::insurewinchip() {
  const Vec3 spot = SpotPosition(insurebetSprite);
  if (chipMove* payout = ResultChip({spot.x, spot.y + 10.0f, 0.0f}, insurebetSprite)) {
    payout->WininsureChipmove(spot.x, spot.y + 0.5f);
  }
}

// An id of 0 means the insurance won and 1 means it lost. Other values return before the spot is
// touched.
void Game::insurechipmove(int id) {
  if (id != 0 && id != 1)
    return;
  const Vec3 spot = SpotPosition(insurebetSprite);
  // The position comes from the insurance spot but the sprite from the main bet, which is the same
  // one Insure copied onto that spot.
  chipMove* stake = ResultChip(spot, betSprite);
  ClearSprite(insurebetSprite);
  if (stake == nullptr)
    return;
  if (id == 0) {
    engine::Log::Debug("insurance spot x " + std::to_string(spot.x));
    engine::Log::Debug("insurance spot y " + std::to_string(spot.y));
    stake->ChipmoveWininsure();
  } else {
    stake->ChipmoveLoseinsure();
  }
}

// --- balance count-ups (they only write the label)

void Game::chipupdate(int currentScore, int targetScore, float waittime) {
  // myMoney already holds the final amount when this is called; only the label catches up.
  CountUpBalance(myMoneyText, currentScore, targetScore, waittime);
}

// The rate is twice the gap per second, so any amount takes about half a second after the initial
// wait. From 1000 to 1500 the rate is 1000 a second, or 20 chips in a 20 ms frame.
engine::Routine Game::countUpMoney(float target, float current) {
  co_await engine::Wait(1.5f);
  const float rate = (target - current) * 2.0f;
  while (target > current) {
    // Near the top of the float range a frame's step can round to nothing; finish then.
    const float next = current + rate * engine().time().delta_time();
    current = next > current ? next : target;
    SetText(myMoneyText, FormatMoney(ClampToChips(current), ZeroText::kEmpty));
    co_await engine::NextFrame();
  }
  // Ends on the live balance instead of target. This removes the last frame's overshoot and also
  // picks up a bet placed while the label was counting.
  SetText(myMoneyText, FormatMoney(myMoney, ZeroText::kEmpty));
}

// Mirrors countUpMoney, but starts without a delay and ends on target instead of myMoney.
engine::Routine Game::countDownMoney(float target, float current) {
  const float rate = (current - target) * 2.0f;
  while (target < current) {
    const float next = current - rate * engine().time().delta_time();
    current = next < current ? next : target;
    SetText(myMoneyText, FormatMoney(ClampToChips(current), ZeroText::kEmpty));
    co_await engine::NextFrame();
  }
  SetText(myMoneyText, FormatMoney(ClampToChips(target), ZeroText::kEmpty));
  // The line above asks for ZeroText::kEmpty, so a spent balance is written out as a digit here.
  if (myMoney <= 0)
    SetText(myMoneyText, "0");
}

// --- panels and the way out

void Game::OpenPanels(int id) {
  StartRoutine(Coopenpanels(id));
}

// Shows the panel whose index equals id and hides the rest, so an id outside the range hides them
// all. The callers use 0 for betting and 1 for the player's turn.
engine::Routine Game::Coopenpanels(int id) {
  co_await engine::Wait(0.3f);
  for (size_t i = 0; i < panels.size(); ++i)
    SetActive(panels[i], static_cast<int>(i) == id);
}

void Game::SceneLoad() {
  engine().LoadScene("Menu");
}

}  // namespace velmora
