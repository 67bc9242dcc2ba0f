// Game: settling a hand. Every stake already left the balance when it was placed, so a win
// credits twice the stake, a push the stake, a surrender half of it (rounded down), and a loss
// or a bust nothing.
#include <string>

#include "lobby/MissionManager.hpp"
#include "platform/engine/log.hpp"
#include "platform/store/preference_store.hpp"
#include "shared/chip_amount.hpp"
#include "shared/format.hpp"
#include "shared/pref_keys.hpp"
#include "table/Card.hpp"
#include "table/DealerStage.hpp"
#include "table/Game.hpp"
#include "table/TableSound.hpp"

namespace velmora {
namespace {

// Takes the stake, not the payout, so the text shows the net gain: a stake of 100 reads as 100
// here while 200 goes to the balance.
std::string WonText(int32_t winnings) {
  return "  WON\n+ " + FormatMoney(winnings, ZeroText::kEmpty);
}

// The product is formed in 64 bits because a large stake would overflow 32: 1,500,000,000 doubles
// to 3,000,000,000, which is then brought back into the chip range.
int32_t Twice(int32_t stake) {
  return SaturateToChips(int64_t{stake} * 2);
}

// "rH-1 bC-10 (21)": a hand's card ids and its total.
std::string HandText(const std::vector<engine::Ref<Card>>& hand, int total) {
  std::string text;
  for (const engine::Ref<Card>& card : hand) {
    if (card)
      text += card->game_object().name() + " ";
  }
  return text + "(" + std::to_string(total) + ")";
}

}  // namespace

// The balance grows, the dealer ladder pays and the mission hears of the win.
void Game::Credit(int32_t amount) {
  // Callers that animate the balance must start the animation before this call, as the old value
  // is gone afterwards.
  myMoney = SaturatingAdd(myMoney, amount);
  if (DealerStage::Instance)
    DealerStage::Instance->DealerMoneyChange();
  if (MissionManager::Instance)
    MissionManager::Instance->missionWin();
}

// What came back is the balance now less the balance before the hand, plus every stake the
// hand took (the bet, doubles, the split hand's bet, insurance).
void Game::LogHandResult() const {
  const int64_t stake = int64_t{bet} + bet2 + insurebet;
  const int64_t payout = int64_t{myMoney} - balance_before_hand_ + stake;
  std::string player = HandText(myCards, myScore);
  if (Split == 2)
    player += " | " + HandText(myCards2, myScore2);
  engine::Log::Info("Hand: player " + player + ", dealer " +
                    HandText(computerCards, computerScore) + "; stake " + std::to_string(stake) +
                    ", payout " + std::to_string(payout) + ", balance " + std::to_string(myMoney));
}

// One more hand toward the next interstitial.
void Game::CountPlayedHand() {
  engine::PreferenceStore& prefs = engine().prefs();
  // A missing key counts as 0, and at the top of the range the counter stays put instead of
  // wrapping.
  prefs.SetInt(keys::kGamePlayed, SaturatingAdd(prefs.GetInt(keys::kGamePlayed, 0), 1));
}

// Id 0 is an unsplit hand, 1 and 2 are the split hands. Only id 0 restarts the table, since a
// split has a second hand to settle first and its caller restarts once for both. An unknown id
// returns before the counters move.
void Game::Win(int id) {
  if (id == 0) {
    status = Status::Win;
    PlayTableSound("youwin");
    SetText(ResultText, WonText(bet));
    WinMoney = Twice(bet);
    // Must precede Credit, which changes myMoney: with 900 in hand and a stake of 100, the
    // animation gets 900 and 1100.
    chipupdate(myMoney, SaturatingAdd(myMoney, WinMoney), 1.0f);
    Credit(WinMoney);
  } else if (id == 1) {
    status1 = Status1::Win1;
    PlayTableSound("result");
    SetText(ResultText1, WonText(bet));
    WinMoney = Twice(bet);
    Credit(WinMoney);
  } else if (id == 2) {
    status2 = Status2::Win2;
    SetText(ResultText2, WonText(bet2));
    WinMoney = Twice(bet2);
    Credit(WinMoney);
  } else {
    return;
  }
  ++WinCount;
  CountPlayedHand();
  if (id == 0)
    StartRoutine(RestartGame());
}

// Leaves the balance alone, and as in Win only the unsplit hand restarts the table.
void Game::Lose(int id) {
  if (id == 0) {
    status = Status::Lose;
    PlayTableSound("dealerwin");
    SetText(ResultText, "DEALER WINS");
    StartRoutine(RestartGame());
  } else if (id == 1) {
    status1 = Status1::Lose1;
    PlayTableSound("result");
    SetText(ResultText1, "LOSE");
  } else if (id == 2) {
    status2 = Status2::Lose2;
    SetText(ResultText2, "LOSE");
  }
}

void Game::Push(int id) {
  if (id == 0) {
    status = Status::Push;
    PlayTableSound("result");
    SetText(ResultText, "PUSH");
    WinMoney = bet;
    chipupdate(myMoney, SaturatingAdd(myMoney, WinMoney), 1.0f);
    // Added directly rather than through Credit, so a returned stake neither moves the dealer
    // ladder nor counts as a mission win.
    myMoney = SaturatingAdd(myMoney, WinMoney);
    StartRoutine(RestartGame());
  } else if (id == 1) {
    status1 = Status1::Push1;
    PlayTableSound("result");
    SetText(ResultText1, "PUSH");
    WinMoney = bet;
    myMoney = SaturatingAdd(myMoney, WinMoney);
  } else if (id == 2) {
    status2 = Status2::Push2;
    SetText(ResultText2, "PUSH");
    WinMoney = bet2;
    myMoney = SaturatingAdd(myMoney, WinMoney);
  }
}

// Split tells which hand went over. An unsplit bust ends the round, a first-hand bust passes play
// to the second hand, and a second-hand bust passes it to the dealer.
void Game::Bust() {
  if (Split == 0) {
    status = Status::Lose;
    SetText(BustText, "BUST");
    RefreshScores();
    if (Card* hole = HoleCard(); hole != nullptr && hole->face_down())
      hole->OpenCard();
    StartRoutine(RestartGame());
  } else if (Split == 1) {
    status1 = Status1::Lose1;
    SetText(BustText1, "BUST");
    RefreshScores1();
    StartRoutine(myTurn2());
  } else if (Split == 2) {
    status2 = Status2::Lose2;
    SetText(BustText2, "BUST");
    RefreshScores2();
    StartRoutine(DealerTurn2());
  }
}

void Game::dealerbust() {
  status = Status::Win;
  PlayTableSound("dealerbust");
  SetText(ResultText, WonText(bet));
  WinMoney = Twice(bet);
  // The target comes first and the current balance second; both are read before Credit raises
  // myMoney.
  StartRoutine(countUpMoney(static_cast<float>(SaturatingAdd(myMoney, WinMoney)),
                            static_cast<float>(myMoney)));
  Credit(WinMoney);
  ++WinCount;
  CountPlayedHand();
  StartRoutine(RestartGame());
}

void Game::Surrender() {
  status = Status::Surrender;
  // A stake of 25 gives back 12.
  WinMoney = bet / 2;
  chipupdate(myMoney, SaturatingAdd(myMoney, WinMoney), 1.0f);
  myMoney = SaturatingAdd(myMoney, WinMoney);
  CountPlayedHand();
  issurrenderClickable = false;
}

}  // namespace velmora
