#include "table/HandFan.hpp"

namespace velmora {
namespace {

// The world camera shows 10 units of height on a 9:22 screen.
constexpr float kHalfWindow = 5.0f * 9.0f / 22.0f;
constexpr float kCanvasToWorld = 10.0f / 2640.0f;
constexpr float kEdgeMargin = 0.04f;
constexpr float kBoardGap = 0.03f;
// Half a card's width: the template is 1.4 units wide, a hand in play is drawn at 0.5, the
// dealer's cards at 0.4.
constexpr float kPlayerCardHalf = 0.35f;
constexpr float kDealerCardHalf = 0.28f;
constexpr float kDrawGap = 0.25f;

constexpr float kBoardHalf = kScoreBoardSize.x / 2.0f;
constexpr float RightEdgeOfBoard(float board_x) {
  return (board_x + kBoardHalf) * kCanvasToWorld;
}
constexpr float LeftEdgeOfBoard(float board_x) {
  return (board_x - kBoardHalf) * kCanvasToWorld;
}

constexpr float kPlayerMaxX = kHalfWindow - kEdgeMargin - kPlayerCardHalf;
// The split hands' boards sit at x -447 and, at its leftmost, 57 (canvas) during the split: the
// second one follows its hand's first card left until it gets there.
constexpr float kSplitBoard1X = -447.0f;
constexpr float kSplitBoard2X = 57.0f;
constexpr float kSplitSlot1 = -1.0f;
static_assert(kSplitSlot1 - kPlayerCardHalf > RightEdgeOfBoard(kSplitBoard1X),
              "the first split hand's slot clears its board");

}  // namespace

const HandShape kPlayerHand{
    -0.35f,
    0.3f,
    0.08f,
    {RightEdgeOfBoard(kPlayerBoardLeftmostX) + kBoardGap + kPlayerCardHalf, kPlayerMaxX}};
const HandShape kDealerHand{-0.35f,
                            0.3f,
                            0.04f,
                            {RightEdgeOfBoard(kDealerBoardPosition.x) + kBoardGap + kDealerCardHalf,
                             kHalfWindow - kEdgeMargin - kDealerCardHalf}};
// The first split hand keeps its split slot as its left end: its board lies just left of it.
const HandShape kSplitHand1{
    kSplitSlot1,
    0.0f,
    0.08f,
    {kSplitSlot1, LeftEdgeOfBoard(kSplitBoard2X) - kBoardGap - kPlayerCardHalf}};
const HandShape kSplitHand2{
    1.5f,
    0.0f,
    0.08f,
    {RightEdgeOfBoard(kSplitBoard2X) + kBoardGap + kPlayerCardHalf, kPlayerMaxX}};

std::vector<float> HandSlots(const HandShape& shape, std::size_t cards) {
  std::vector<float> slots;
  if (cards == 0)
    return slots;
  slots.reserve(cards);
  slots.push_back(shape.first_x);
  if (shape.second_gap > 0.0f && cards >= 2)
    slots.push_back(shape.first_x + shape.second_gap);
  while (slots.size() < cards) {
    const float next = slots.back() + kDrawGap;
    for (float& x : slots)
      x -= shape.slide;
    slots.push_back(next);
  }

  const float left = slots.front();
  const float span = slots.back() - left;
  const float room = shape.lane.max_x - shape.lane.min_x;
  if (span > room) {
    const float squeeze = room / span;
    for (float& x : slots)
      x = shape.lane.min_x + (x - left) * squeeze;
    return slots;
  }
  float shift = 0.0f;
  if (slots.back() > shape.lane.max_x)
    shift = shape.lane.max_x - slots.back();
  else if (left < shape.lane.min_x)
    shift = shape.lane.min_x - left;
  for (float& x : slots)
    x += shift;
  return slots;
}

float BoardBesideHand(const HandShape& shape, std::size_t cards) {
  const std::vector<float> slots = HandSlots(shape, cards);
  const float first = slots.empty() ? shape.first_x : slots.front();
  return (first - kPlayerCardHalf - kBoardGap) / kCanvasToWorld - kBoardHalf;
}

}  // namespace velmora
