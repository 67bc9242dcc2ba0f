// Where the cards of a hand lie along the table (world x of each card's centre).
//
// A hand starts at its deal or split slots. Each later card lands 0.25 right of the last one
// while the cards already down slide a little left. Where that would carry the hand out of its
// lane (past the window's edge or under a total board), the hand is fitted into the lane
// instead: moved along while it fits, then fanned tighter, so a long hand and both split hands
// always stay on screen beside their totals.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/engine/math.hpp"

namespace velmora {

// The total boards, in canvas units (anchored to the canvas's centre). The player's board moves
// left with each hit but stops where it still shows whole.
inline constexpr engine::Vec2 kScoreBoardSize{170.0f, 80.0f};
inline constexpr float kPlayerBoardLeftmostX = -445.0f;
inline constexpr engine::Vec2 kDealerBoardPosition{-356.1f, 660.0f};

// The range of card centres one hand may use.
struct HandLane {
  float min_x;
  float max_x;
};

struct HandShape {
  float first_x;     // the first card's slot
  float second_gap;  // the dealt second card's offset; 0 for a split hand (one card to start)
  float slide;       // how far the cards already down move left for each new card
  HandLane lane;
};

extern const HandShape kPlayerHand;
extern const HandShape kDealerHand;
extern const HandShape kSplitHand1;
extern const HandShape kSplitHand2;

// The x of every card of a hand of `cards` cards, in the order dealt.
std::vector<float> HandSlots(const HandShape& shape, std::size_t cards);

// The x (canvas units) of a player's total board that stands just left of the first card of a
// hand of `cards` cards; at the lane's left end that is the board's leftmost place.
float BoardBesideHand(const HandShape& shape, std::size_t cards);

}  // namespace velmora
