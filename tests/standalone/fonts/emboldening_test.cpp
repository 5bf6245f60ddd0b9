#include "standalone/fonts/emboldening.h"

#include <gtest/gtest.h>

namespace foliant::standalone {
namespace {

Contour Square(int16_t low, int16_t high, bool clockwise) {
  Contour square{{low, low}, {low, high}, {high, high}, {high, low}};
  if (!clockwise) std::swap(square[1], square[3]);
  return square;
}

// The ink of a frame, an outer square around a hole, grows on both of its edges, whichever way
// its program runs the contours.
TEST(Emboldening, TheInkGrowsOnEverySide) {
  for (const bool outerClockwise : {true, false}) {
    OutlineGlyph frame{{Square(0, 100, outerClockwise), Square(30, 70, !outerClockwise)}, 500};
    Embolden(frame, 10);
    EXPECT_EQ(frame.contours[0], Square(-10, 110, outerClockwise)) << outerClockwise;
    EXPECT_EQ(frame.contours[1], Square(40, 60, !outerClockwise)) << outerClockwise;
    EXPECT_EQ(frame.advance, 500);
  }
}

}  // namespace
}  // namespace foliant::standalone
