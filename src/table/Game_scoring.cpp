// Game: hand totals. Every refresh recomputes from the card lists, so it is safe to run again.
#include <string>

#include "shared/card_id.hpp"
#include "table/Card.hpp"
#include "table/Game.hpp"

namespace velmora {
namespace {

// Shows both readings of a usable ace: an ace and a six total 7 and read "7/17".
std::string SoftText(int total) {
  return std::to_string(total) + "/" + std::to_string(total + 10);
}

}  // namespace

// The total counts aces as 1, and soft says that ten more still fits. The flag is carried in from
// the last refresh, so a caller that takes cards away must clear it itself.
void Game::ScorePlayerHand(const std::vector<engine::Ref<Card>>& hand, int& total, bool& soft,
                           const engine::Ref<engine::Label>& label, bool stood) {
  if (label)
    label->set_enabled(true);
  int t = 0;
  for (const engine::Ref<Card>& card : hand) {
    if (!card)
      continue;
    t += CardValue(card->card_id());
    // The flag is only ever set here; it is cleared below, by the split and between hands.
    if (IsAce(card->card_id()))
      soft = true;
  }
  // Ace, six and nine make 16; 26 would be over, so the ace stays at 1.
  if (soft && t + 10 > 21)
    soft = false;
  total = t;
  std::string text = std::to_string(t);
  if (soft) {
    // Eleven with a usable ace is already 21, so no choice of totals is shown.
    if (t == 11) {
      total = 21;
      text = "21";
    } else {
      text = SoftText(t);
    }
  }
  // Standing fixes the ace at its better value: 7 becomes 17. A later refresh finds the ace again
  // and reaches the same result.
  if (stood && soft) {
    if (t + 10 <= 21)
      total = t + 10;
    text = std::to_string(total);
    soft = false;
  }
  if (label)
    label->set_text(text);
}

void Game::ScoreDealer() {
  computerHiddenScore = 0;
  int t = 0;
  for (const engine::Ref<Card>& card : computerCards) {
    if (!card)
      continue;
    // A face-down card goes into the hidden total only, and its ace does not set computerA, so the
    // label gives nothing away.
    if (!card->shows_face()) {
      computerHiddenScore += CardValue(card->card_id());
      continue;
    }
    t += CardValue(card->card_id());
    if (IsAce(card->card_id()))
      computerA = true;
  }
  if (computerA && t + 10 > 21)
    computerA = false;
  computerScore = t;
  std::string text = std::to_string(t);
  if (computerA) {
    if (t == 11) {
      computerScore = 21;
      text = "21";
    } else {
      text = SoftText(t);
    }
  }
  // For the dealer, the round's Result status plays the part of standing.
  if (status == Status::Result && computerA) {
    if (t + 10 <= 21)
      computerScore = t + 10;
    text = std::to_string(computerScore);
    computerA = false;
  }
  if (computerScoreText)
    computerScoreText->set_text(text);
}

void Game::RefreshScores() {
  ScorePlayerHand(myCards, myScore, myA, myScoreText, status == Status::Result);
  ScoreDealer();
}

// The first split hand stays in myCards and reuses the main score, flag and label; only the test
// for standing differs.
void Game::RefreshScores1() {
  ScorePlayerHand(myCards, myScore, myA, myScoreText, status1 == Status1::Result1);
}

void Game::RefreshScores2() {
  ScorePlayerHand(myCards2, myScore2, myA2, myScoreText2, status2 == Status2::Result2);
}

void Game::RefreshScores3() {
  ScoreDealer();
}

}  // namespace velmora
