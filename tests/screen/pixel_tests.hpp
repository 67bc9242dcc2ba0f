// Pixel tests for the art several screens share. Art of one screen keeps its tests beside it.
#pragma once

#include "png_image.hpp"

namespace screen_test {

// The gold of the labels and buttons' lettering on the felt and the popups.
inline bool IsGold(const Pixel& p) {
  return p.r > 140 && p.r > p.b + 60 && p.g > 90;
}

// The white of a card's face.
inline bool IsCardFace(const Pixel& p) {
  return p.r > 215 && p.g > 215 && p.b > 215;
}

}  // namespace screen_test
