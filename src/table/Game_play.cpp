// Game: the deal, naturals, insurance and the dealer peek; the player's actions and the dealer's
// play of an unsplit hand.
#include <algorithm>
#include <string>

#include "lobby/MissionManager.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/tween/tween.hpp"
#include "platform/store/preference_store.hpp"
#include "shared/card_id.hpp"
#include "shared/chip_amount.hpp"
#include "shared/format.hpp"
#include "shared/pref_keys.hpp"
#include "table/Card.hpp"
#include "table/DealerStage.hpp"
#include "table/Game.hpp"
#include "table/HandFan.hpp"
#include "table/TableSound.hpp"
#include "table/VoiceDef.hpp"
#include "table/chipMove.hpp"

namespace velmora {
namespace {

using engine::Vec3;
namespace tween = engine::tween;

void Voice() {
  if (VoiceDef::Instance)
    VoiceDef::Instance->voice();
}

}  // namespace

// --- the deal

engine::Routine Game::StartGame() {
  // Deals player, dealer, player, dealer, then branches on the player's 21 and the dealer's
  // visible card. Only one branch runs, and each goes on in a routine or a button handler of its
  // own.
  co_await engine::Wait(0.5f);
  // Stored before any double can change bet, so Last bet repeats the original stake.
  engine().prefs().SetInt(keys::kLastBet, bet);
  engine().prefs().Save();
  computerCards.clear();
  DealCard(card0pos, myCards);
  co_await engine::Wait(0.3f);
  DealCard(card1pos, computerCards);
  co_await engine::Wait(0.3f);
  DealCard(card2pos, myCards);
  co_await engine::Wait(0.3f);
  DealCard(card3pos, computerCards);
  co_await engine::Wait(0.3f);
  // Scored here rather than trusting the landings: after a long frame the last card may still
  // be in the air, and the natural, the insurance and the peek must not depend on that.
  RefreshScores();
  // Tested first, so a player natural skips both the insurance offer and the peek. BJCheck1 looks
  // for a dealer natural later.
  if (myScore == 21) {
    status = Status::BJCheck;
    Blackjack(0);
  } else if (computerScore == 1) {
    // A dealer score of 1 is a visible ace. The routine ends after showing the panel, and the hand
    // goes on only through Insure or DontBtn, which both call Blackjack(3).
    PlayTableSound("insurance");
    SetActive(InsurePanels, true);
  } else if (computerScore == 10) {
    Blackjack(3);
  } else {
    // With any other card showing, two cards cannot make a dealer natural, so no peek is needed.
    StartRoutine(myTurn());
  }
}

// An id of 0 celebrates the player's natural and 3 starts the dealer peek; anything else is
// ignored.
void Game::Blackjack(int id) {
  if (id == 3) {
    StartRoutine(BJCheck2());
    return;
  }
  if (id != 0)
    return;
  // Provisional: BJCheck1 changes it to Push if the dealer has a natural too.
  status = Status::Win;
  if (checkScore) {
    engine::Ref<engine::GameObject> banner = checkScore;
    tween::Scale(banner->transform(), Vec3{1.0f, 1.0f, 0.0f}, 0.2f)
        .SetEase(engine::Ease::kInOutExpo)
        .OnComplete([banner] {
          if (banner)
            banner->SetActive(true);
        });
    engine::ShakeSettings shake;
    shake.duration = 10.0f;
    shake.strength = {1.0f, 1.0f, 1.0f};
    shake.vibrato = 5;
    shake.randomness = 20.0f;
    shake.snapping = false;
    shake.fade_out = true;
    tween::ShakePosition(banner->transform(), shake);
  }
  SetActive(particle, true);
  SetActive(particleTarget, true);
  StartRoutine(ParticleSetOFF(0));
  SetActive(BlackjackParticle, true);
  PlayTableSound("blackjack");
  CountPlayedHand();
  StartRoutine(Blackjackrestart());
}

// Waits as long as ParticleSetOFF(0), so the banner and the particles leave together, and only
// then starts the settlement.
engine::Routine Game::Blackjackrestart() {
  co_await engine::Wait(3.0f);
  if (checkScore) {
    engine::Ref<engine::GameObject> banner = checkScore;
    tween::Scale(banner->transform(), Vec3{0.0f, 0.0f, 0.0f}, 0.2f)
        .SetEase(engine::Ease::kInOutExpo)
        .OnComplete([banner] {
          if (banner)
            banner->SetActive(false);
        });
  }
  SetActive(BlackjackParticle, false);
  StartRoutine(BJCheck1());
}

// Settles a player natural: turns the hole card, pays, and starts RestartGame. Without a hole card
// it stops before any money moves.
engine::Routine Game::BJCheck1() {
  co_await engine::Wait(1.0f);
  Card* hole = HoleCard();
  if (hole == nullptr)
    co_return;
  hole->BJOpenCard();
  // Kept as the starting point of the count-up, because myMoney changes below.
  const int32_t before = myMoney;
  if (IsNatural(computerCards[0].get(), hole)) {
    // WinMoney is 0 at the start of a hand, so a push returns exactly the stake.
    WinMoney = SaturatingAdd(WinMoney, bet);
    SetText(ResultText, "PUSH");
    myMoney = SaturatingAdd(myMoney, WinMoney);
    status = Status::Push;
  } else {
    // 3:2, rounded down.
    const int32_t winnings = SaturateToChips(int64_t{bet} + int64_t{bet} * 5 / 10);
    ++WinCount;
    ++BlackjackCount;
    status = Status::Win;
    // For a bet of 25, winnings are 25 + 12 = 37 and WinMoney is 62, because the stake left the
    // balance during betting and has to be returned too. The label shows only the 37.
    WinMoney = SaturatingAdd(winnings, bet);
    if (MissionManager::Instance)
      MissionManager::Instance->missionWin();
    myMoney = SaturatingAdd(myMoney, WinMoney);
    if (DealerStage::Instance)
      DealerStage::Instance->DealerMoneyChange();
    SetText(ResultText, "  WON\n+ " + FormatMoney(winnings, ZeroText::kEmpty));
    if (MissionManager::Instance)
      MissionManager::Instance->missionBlackjack = true;
  }
  chipupdate(before, myMoney, 1.0f);
  StartRoutine(RestartGame());
  UpdateMoneyText();
}

// --- insurance and the peek

void Game::Insure() {
  // Unlike the practice table, a balance short of the bet opens no popup, and the stake flies to
  // its spot as a chip with its amount shown.
  if (myMoney < bet)
    return;
  const Vec3 button = ChipButtonPosition(2);
  if (chipMove* flying = MakeChip({button.x, button.y - 10.0f, button.z},
                                  betSprite ? betSprite->sprite() : nullptr, chipSortoder,
                                  betSprite ? betSprite->transform().local_scale() : Vec3::One())) {
    const Vec3 spot = SpotPosition(insurebetSprite);
    flying->betChip2(spot.x, spot.y);
  }
  if (insurebetSprite && betSprite)
    insurebetSprite->set_sprite(betSprite->sprite());
  // Insurance costs half the bet, rounded down: 50 for a bet of 100, 12 for a bet of 25.
  insurebet = SaturatingAdd(insurebet, bet / 2);
  SetText(insurebettext, FormatMoney(insurebet, ZeroText::kEmpty));
  // Takes the whole of insurebet, which equals this hand's half bet because initValue set it to 0.
  myMoney = SaturatingSubtract(myMoney, insurebet);
  UpdateMoneyText();
  SetActive(InsurePanels, false);
  insure = true;
  Blackjack(3);
}

// Goes to the same peek as Insure, but with insure still false and no chips moved.
void Game::DontBtn() {
  SetText(Nomoneyinsure, "");
  SetActive(InsurePanels, false);
  Blackjack(3);
}

engine::Routine Game::BJCheck2() {
  // Unlike the practice table's peek, insurance pays 2:1 with a show of its own, and a dealer
  // natural ends the hand through Lose.
  status = Status::Wait;
  co_await engine::Wait(0.5f);
  Card* hole = HoleCard();
  if (hole == nullptr)
    co_return;
  // Holds a reference across the waits below, where a plain pointer could outlive the card. Each
  // later use tests it again.
  engine::Ref<Card> hole_card(hole);
  hole->DealerBJCheck();
  // Decided from the values before the hole card turns.
  if (computerHiddenScore == 10 && computerA) {
    co_await engine::Wait(1.5f);
    if (insure) {
      // Returns the insurance stake plus 2:1. With a bet of 100, the 50 staked brings back 150, so
      // a balance of 850 returns to the 1000 held before the hand, and the main bet is lost.
      myMoney = SaturateToChips(int64_t{myMoney} + bet + bet / 2);
      if (hole_card)
        hole_card->DealerBJ();
      SetText(ResultText, "INSURE SUCCESS");
      co_await engine::Wait(0.5f);
      // The payout copies the insurance sprite, so it has to be made before insurechipmove(0)
      // clears that spot.
      insurewinchip();
      UpdateMoneyText();
      co_await engine::Wait(1.0f);
      insurechipmove(0);
      insure = false;
      co_await engine::Wait(2.0f);
      // Called only after the insurance chips have had their time, because Lose starts the ending
      // of the hand.
      Lose(0);
    } else {
      if (hole_card)
        hole_card->DealerBJ();
      SetText(ResultText, "DEALER WINS");
      Lose(0);
    }
  } else if (computerHiddenScore == 1 && computerScore == 10) {
    // An ace lies under a visible ten-valued card. StartGame offers insurance only on a visible
    // ace, so this branch has none to settle.
    co_await engine::Wait(1.5f);
    if (hole_card)
      hole_card->DealerBJ();
    SetText(ResultText, "DEALER WINS");
    Lose(0);
  } else if (insure) {
    co_await engine::Wait(1.5f);
    // Only the chip moves here, since Insure already took the money from the balance.
    insurechipmove(1);
    StartRoutine(myTurn());
  } else {
    StartRoutine(myTurn());
  }
}

// --- the player's turn

engine::Routine Game::myTurn() {
  // The button flags are set at once, but the handlers also require Ready. That status comes only
  // at the end, so presses during the opening moves are ignored.
  isHitBtnClickable = true;
  isxdoubleBtnClickable = true;
  issurrenderClickable = true;
  SetActive(myScoreBoard, true);
  SetActive(computerScoreBoard, true);
  co_await engine::NextFrame();
  ScaleHand(myCards, 0);
  co_await engine::Wait(1.3f);
  OpenPanels(1);
  if (isSurrender)
    SetActive(SurrenderBtn, true);
  if (myscoreboard) {
    tween::AnchorPos(*myscoreboard, {-356.1f, -350.0f}, 0.5f).SetEase(engine::Ease::kInOutQuint);
  }
  PlayTableSound("myturn");
  co_await engine::Wait(0.5f);
  status = Status::Ready;
}

// Split selects the hand that draws: 0 is the unsplit hand, 1 the first split hand, 2 the second.
// The flag is cleared afterwards, so one press draws one card, until ReadyForNextHit sets it again
// for an unsplit hand.
void Game::HitBtn() {
  if (status != Status::Ready || !isHitBtnClickable)
    return;
  SetText(Nomoneyinsure, "");
  if (Split == 0) {
    PlayTableSound("hit");
    StartRoutine(GetNewCard(0));
  } else if (Split == 1) {
    StartRoutine(GetNewCard1(0));
  } else if (Split == 2) {
    StartRoutine(GetNewCard2(0));
  }
  isHitBtnClickable = false;
}

// Ends the current hand and passes the turn on: to the dealer for an unsplit hand, to the second
// hand after the first split hand, and to the split dealer turn after the second.
void Game::StayBtn() {
  if (status != Status::Ready)
    return;
  SetText(Nomoneyinsure, "");
  if (Split == 0) {
    if (panels.size() > 1)
      SetActive(panels[1], false);
    status = Status::Result;
    StartRoutine(DealerTurn());
  } else if (Split == 1) {
    status1 = Status1::Result1;
    RefreshScores1();
    StartRoutine(myTurn2());
  } else if (Split == 2) {
    status2 = Status2::Result2;
    RefreshScores1();
    RefreshScores2();
    StartRoutine(DealerTurn2());
  }
}

void Game::DoubleBtn() {
  if (status != Status::Ready || !isxdoubleBtnClickable)
    return;
  if (myMoney < bet)
    return;
  if (Split == 0 && myCards.size() == 2) {
    if (panels.size() > 1)
      SetActive(panels[1], false);
    // Taken before bet doubles, so the price is the original stake. Balance 900 and bet 100 become
    // 800 and 200.
    myMoney = SaturatingSubtract(myMoney, bet);
    bet = SaturateToChips(int64_t{bet} * 2);
    if (MissionManager::Instance)
      MissionManager::Instance->missiondouble = true;
    UpdateMoneyText();
    SetText(betText, FormatMoney(bet, ZeroText::kEmpty));
    isxdoubleBtnClickable = false;
    StartRoutine(GetNewCard(1));
  } else if (Split == 1 && myCards.size() == 2) {
    // The first split hand uses bet as well; only the second has its own stake in bet2.
    myMoney = SaturatingSubtract(myMoney, bet);
    bet = SaturateToChips(int64_t{bet} * 2);
    UpdateMoneyText();
    SetText(betText, FormatMoney(bet, ZeroText::kEmpty));
    isxdoubleBtnClickable = false;
    StartRoutine(GetNewCard1(1));
  } else if (Split == 2) {
    myMoney = SaturatingSubtract(myMoney, bet2);
    bet2 = SaturateToChips(int64_t{bet2} * 2);
    UpdateMoneyText();
    SetText(betText2, FormatMoney(bet2, ZeroText::kEmpty));
    isxdoubleBtnClickable = false;
    StartRoutine(GetNewCard2(1));
  }
  isHitBtnClickable = false;
  SetActive(SurrenderBtn, false);
}

// Open only as the first decision on an unsplit two-card hand. The flag is cleared before the
// routine starts, so a second press during its waits does nothing.
void Game::Surrenderbtn() {
  if (status != Status::Ready || !issurrenderClickable || Split != 0 || myCards.size() != 2) {
    return;
  }
  issurrenderClickable = false;
  StartRoutine(CoSurrenderbtn());
}

engine::Routine Game::CoSurrenderbtn() {
  if (panels.size() > 1)
    SetActive(panels[1], false);
  co_await engine::Wait(0.3f);
  SetText(ResultText, "SURRENDER");
  ScaleHand(myCards, 1);
  co_await engine::Wait(1.0f);
  if (Card* hole = HoleCard())
    hole->OpenCard();
  // CardOpened and CheckScores both look for this status and hand over to Surrender instead of
  // comparing scores.
  status = Status::Surrender;
  StartRoutine(RestartGame());
}

// --- drawing during the hand

engine::Routine Game::GetNewCard(int id) {
  // An id of 0 is a hit, 1 the single card of a double, and 2 a dealer draw, which has its own
  // path and returns early.
  if (id == 2) {
    // The dealer's draw; the status is already Result.
    co_await engine::Wait(0.25f);
    std::string card_id;
    Card* card = DrawToHand(computerCards, kDealerHand, 0.4f, 2.5f, card_id);
    // Runs before the new card joins the hand, so only the cards already held shift to make room.
    for (const engine::Ref<Card>& held : computerCards) {
      if (held)
        held->newCardMove();
    }
    if (card != nullptr)
      computerCards.emplace_back(card);
    engine::Ref<Card> drawn(card);
    co_await engine::Wait(0.7f);
    RefreshScores();  // whether or not the card has landed yet
    if (drawn)
      computerScore += drawn->score;
    // Over 21 is a bust, 17 to 21 is compared, and 16 or less starts this routine again for
    // another card.
    if (computerScore > 21) {
      dealerbust();
    } else if (computerScore > 16) {
      CheckScores();
    } else {
      StartRoutine(GetNewCard(2));
    }
    LeaveShoe(card_id);
    co_return;
  }

  if (status != Status::Result)
    status = Status::Wait;
  co_await engine::Wait(0.25f);
  std::string card_id;
  Card* card = DrawToHand(myCards, kPlayerHand, 0.4f, -1.0f, card_id);
  if (id == 0 && myscoreboard) {
    // Each hit moves the score board 20 units left, but not past kPlayerBoardLeftmostX.
    const float board_x =
        std::max(myscoreboard->anchored_position.x - 20.0f, kPlayerBoardLeftmostX);
    tween::AnchorPos(*myscoreboard, {board_x, -350.0f}, 0.1f).SetEase(engine::Ease::kInOutQuint);
  }
  if (card != nullptr)
    tween::Scale(card->transform(), Vec3{0.5f, 0.5f, 0.0f}, 0.1f);
  for (const engine::Ref<Card>& held : myCards) {
    if (held)
      held->newCardMove();
  }
  if (card != nullptr)
    myCards.emplace_back(card);
  if (id == 1)
    status = Status::Result;
  co_await engine::Wait(0.3f);
  RefreshScores();  // whether or not the card has landed yet

  if (id == 0) {
    // At 21 or above the hand ends without Stay being pressed: status becomes Result and the hole
    // card is turned. Below 21 the buttons are opened again.
    if (myScore > 21 || myScore == 21) {
      if (myScore > 21) {
        SetText(BustText, "BUST");
        PlayTableSound("youbust");
      } else {
        PlayTableSound("21");
      }
      co_await engine::Wait(1.0f);
      status = Status::Result;
      if (Card* hole = HoleCard())
        hole->OpenCard();
      isHitBtnClickable = true;
      LeaveShoe(card_id);
    } else {
      co_await ReadyForNextHit(card_id);
    }
    co_return;
  }

  // The double's one card.
  if (myScore > 21) {
    SetText(BustText, "BUST");
    PlayTableSound("youbust");
  } else if (myScore == 21) {
    PlayTableSound("21");
  } else {
    Voice();
  }
  co_await engine::Wait(1.0f);
  if (Card* hole = HoleCard())
    hole->OpenCard();
  status = Status::Result;
  isHitBtnClickable = false;
  LeaveShoe(card_id);
}

// Takes the id by value, so the coroutine owns its copy across the wait. Reopening the hand takes
// both Ready and the flag, since HitBtn tests both.
engine::Routine Game::ReadyForNextHit(std::string card_id) {
  Voice();
  co_await engine::Wait(0.3f);
  status = Status::Ready;
  isHitBtnClickable = true;
  LeaveShoe(card_id);
}

void Game::ScaleHand(const std::vector<engine::Ref<Card>>& hand, int id) {
  for (const engine::Ref<Card>& card : hand) {
    if (card)
      card->cardScale(id);
  }
}

// --- the dealer's turn

engine::Routine Game::DealerTurn() {
  // Ends with the turn of the hole card. Whether the dealer draws or the scores are compared is
  // decided in CardOpened.
  co_await engine::NextFrame();
  ScaleHand(myCards, 1);
  RefreshScores();
  status = Status::Result;
  co_await engine::Wait(1.0f);
  if (Card* hole = HoleCard())
    hole->OpenCard();
}

// Decides how the hand goes on once the dealer's card is open: another draw, a comparison, or the
// end.
void Game::CardOpened() {
  if (computerA) {
    // The score counts an ace as 1, so the second reading adds 10 if that fits. A score of 7 shows
    // 7/17, while 14 shows only 14, because 24 would be a bust.
    const int t = computerScore;
    SetText(computerScoreText,
            t + 10 <= 21 ? std::to_string(t) + "/" + std::to_string(t + 10) : std::to_string(t));
  }
  if (Split == 2) {
    // The dealer draws at 16 or less only while at least one split hand is not bust. If both are
    // bust, both lose without another card.
    if (computerScore <= 16 && (myScore < 22 || myScore2 < 22)) {
      StartRoutine(GetNewCard3(2));
    } else if (computerScore <= 16) {
      status1 = Status1::Lose1;
      status2 = Status2::Lose2;
      StartRoutine(RestartGame());
    } else {
      StartRoutine(resultSplit());
    }
    return;
  }
  // With Split at 1 the first split hand is still being played, so nothing is decided yet.
  if (Split == 1)
    return;
  if (status == Status::Surrender) {
    Surrender();
  } else if (computerScore <= 16 && myScore < 22) {
    StartRoutine(GetNewCard(2));
  } else {
    CheckScores();
  }
}

void Game::CheckScores() {
  if (Split != 0)
    return;
  if (status == Status::Surrender) {
    Surrender();
    return;
  }
  const int player = myScore;
  const int dealer = computerScore;
  // The order of these tests matters. A dealer over 21 goes to dealerbust in GetNewCard, so a
  // higher dealer score counts as a loss here. A busted player with 24 against 17 passes the first
  // two tests and is caught by the third, before Win.
  if (dealer == player) {
    Push(0);
  } else if (dealer > player) {
    Lose(0);
  } else if (player > 21) {
    Bust();
  } else {
    Win(0);
  }
}

}  // namespace velmora
