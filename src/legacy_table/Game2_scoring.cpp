// Game2: hand totals. A soft hand shows both values ("7/17") until the hand has stood (status
// Result), from which point the ace counts 11 where it fits; a soft 11 is 21 at once and stands
// the hand. Every refresh recomputes from the card lists, so it is safe to run again.
#include <string>

#include "legacy_table/Card2.hpp"
#include "legacy_table/Game2.hpp"
#include "shared/card_id.hpp"

namespace velmora {
namespace {

std::string SoftText(int total) {
  return std::to_string(total) + "/" + std::to_string(total + 10);
}

}  // namespace

std::string Game2::SoftTotal(int sum, int& total, bool& soft) {
  if (soft && sum + 10 > 21)
    soft = false;
  total = sum;
  std::string text = std::to_string(sum);
  if (soft) {
    if (sum == 11) {
      total = 21;
      text = "21";
      status = Status::Result;
    } else {
      text = SoftText(sum);
    }
  }
  if (status == Status::Result && soft) {
    if (total + 10 <= 21)
      total += 10;
    text = std::to_string(total);
    soft = false;
  }
  return text;
}

void Game2::ScorePlayerHand(const std::vector<engine::Ref<Card2>>& hand, int& total, bool& soft,
                            const engine::Ref<engine::Label>& label) {
  if (label)
    label->set_enabled(true);
  int sum = 0;
  for (const engine::Ref<Card2>& card : hand) {
    if (!card)
      continue;
    sum += CardValue(card->card_id());
    // The flag is only ever set here; it is cleared by SoftTotal, the split and between hands.
    if (IsAce(card->card_id()))
      soft = true;
  }
  const std::string text = SoftTotal(sum, total, soft);
  if (label)
    label->set_text(text);
}

void Game2::ScoreDealer() {
  computerHiddenScore = 0;
  int sum = 0;
  for (const engine::Ref<Card2>& card : computerCards) {
    if (!card)
      continue;
    // A face-down card counts apart, its ace as 1, until it is turned.
    if (!card->shows_face()) {
      computerHiddenScore += CardValue(card->card_id());
      continue;
    }
    sum += CardValue(card->card_id());
    if (IsAce(card->card_id()))
      computerA = true;
  }
  const std::string text = SoftTotal(sum, computerScore, computerA);
  if (computerScoreText)
    computerScoreText->set_text(text);
}

void Game2::RefreshScores() {
  ScorePlayerHand(myCards, myScore, myA, myScoreText);
  ScoreDealer();
}

void Game2::RefreshScores1() {
  ScorePlayerHand(myCards, myScore, myA, myScoreText);
}

void Game2::RefreshScores2() {
  ScorePlayerHand(myCards2, myScore2, myA2, myScoreText2);
}

void Game2::RefreshScores3() {
  ScoreDealer();
}

}  // namespace velmora
