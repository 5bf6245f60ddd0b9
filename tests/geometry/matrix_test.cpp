/*
 * Checks matrices by composing, inverting and factoring them, and by mapping rectangles whose
 * corners can be worked out by hand. Results that involve division or roots are compared with a
 * tolerance, the others exactly.
 */
#include "geometry/matrix.h"

#include <gtest/gtest.h>

#include <cmath>

namespace foliant {
namespace {

void ExpectNear(const Matrix& actual, const Matrix& expected) {
  for (const auto field :
       {&Matrix::a, &Matrix::b, &Matrix::c, &Matrix::d, &Matrix::e, &Matrix::f}) {
    EXPECT_NEAR(actual.*field, expected.*field, 1e-9);
  }
}

TEST(Matrix, ConcatAppliesItselfFirst) {
  const Matrix scale = Matrix::Scaling(2, 2);
  const Matrix shift = Matrix::Translation(10, 20);
  EXPECT_EQ(scale.Concat(shift), (Matrix{2, 0, 0, 2, 10, 20}));
  EXPECT_EQ(shift.Concat(scale), (Matrix{2, 0, 0, 2, 20, 40}));
}

TEST(Matrix, InvertUndoesItOrGivesTheAdjugate) {
  const Matrix skewed{2, 1, -3, 4, 10, 20};
  ExpectNear(skewed.Concat(skewed.Invert()), {});
  // With a determinant of 0 the adjugate comes back undivided: a = 2 moves to d.
  EXPECT_EQ((Matrix{2, 0, 0, 0, 0, 0}).Invert(), (Matrix{0, 0, 0, 2, 0, 0}));
}

TEST(Matrix, FactorsMultiplyBackToIt) {
  for (const Matrix& matrix : {Matrix{1, 0, 0, -1, 0, 0}, Matrix{0, 1, -1, 0, 0, 0},
                               Matrix{2, 1, -3, 4, 10, 20}, Matrix{-2, 1, 3, 4, -5, 6}}) {
    const auto [translation, rotation, flip, scale, shear] = matrix.Decompose().value();
    // The factors only give the matrix back in this order, flip first and translation last.
    ExpectNear(flip.Concat(scale).Concat(shear).Concat(rotation).Concat(translation), matrix);
    EXPECT_GT(std::min(scale.a, scale.d), 0);
    EXPECT_EQ(flip, Matrix::Scaling(1, std::copysign(1, matrix.Determinant())));
  }
}

TEST(Matrix, DecomposeRefusesOnlyACollapsedXAxis) {
  EXPECT_FALSE((Matrix{0, 0, 1, 1, 5, 5}).Decompose());
  // Both axes lie along x, so the determinant is 0, and so is the flip.
  EXPECT_EQ((Matrix{1, 0, 1, 0, 0, 0}).Decompose().value().flip.d, 0);
}

TEST(Matrix, BoundsCoverAllFourCorners) {
  const Matrix turn{1, 1, -1, 1, 0, 0};
  // The corners map to (0, 0), (2, 2), (-1, 1) and (1, 3). MapRectBounds puts the larger y second.
  EXPECT_EQ(turn.MapBounds({0, 0, 2, 1}), (RectF{-1, 0, 2, 3}));
  EXPECT_EQ(turn.MapRectBounds({0, 0, 2, 1}), (RectF{-1, 3, 2, 0}));
}

TEST(BuildPixelMatrix, SpansWholePixelsWithYDownward) {
  // 595 * 96 / 72 is 793.3 and 842 * 96 / 72 is 1122.7; both are cut to whole pixels.
  ExpectNear(BuildPixelMatrix({0, 0, 595, 842}, {}, 96.0 / 72, 96.0 / 72),
             {793.0 / 595, 0, 0, -1122.0 / 842, 0, 1122});
  ExpectNear(BuildPixelMatrix({}, {}, 2, 3), Matrix::Scaling(2, -3));
}

}  // namespace
}  // namespace foliant
