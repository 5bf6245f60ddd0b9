#pragma once

// A PDF places an object by a matrix; Office by a box that is flipped, then turned about its
// centre.

#include <optional>

#include "job/page_units.h"

namespace foliant {

/// Office's unit of angles.
inline constexpr int32_t kUnitsPerDegree = 60000;

/// Lengths are in EMU, angles in 60000ths of a degree, clockwise.
struct ShapePlacement {
  /// The upper left corner of the box before it is turned, from that of the page.
  int64_t x = 0;
  int64_t y = 0;
  /// The extent before the scale.
  int64_t cx = 0;
  int64_t cy = 0;
  int32_t rotation = 0;
  bool flipH = false;
  bool flipV = false;
  /// In 100000ths.
  int32_t scaleX = 100000;
  int32_t scaleY = 100000;
  int32_t skewX = 0;
  int32_t skewY = 0;
  Matrix scaleMatrix;

  /// The extent on the page.
  EmuPoint ScaledExtent() const;
};

enum class QuarterTurn { None, Clockwise, Anticlockwise };

/// Of a box that is neither flipped nor skewed.
QuarterTurn QuarterTurnOf(const ShapePlacement& placement);

/// The box of a quarter turn stood upright about its middle, with its sides swapped, for text that
/// is turned inside it instead.
struct UprightBox {
  EmuPoint offset;
  EmuPoint extent;
};
UprightBox StandUpright(const ShapePlacement& placement);

/// Where `matrix` puts the normalised `box` in page space. Nothing when the matrix collapses x.
std::optional<ShapePlacement> ComputeShapePlacement(const PageUnits& units, const Matrix& matrix,
                                                    const RectD& box);

/// As ComputeShapePlacement, with offset and extent kept within 32 bits.
std::optional<ShapePlacement> ComputeShapePlacementInt(const PageUnits& units, const Matrix& matrix,
                                                       const RectD& box);

/// The placement as VML wants it: twips, whole degrees and plain factors.
struct TwipsPlacement {
  int32_t x = 0;
  int32_t y = 0;
  int32_t cx = 0;
  int32_t cy = 0;
  int32_t rotation = 0;
  bool flipH = false;
  bool flipV = false;
  double skewX = 0;
  double skewY = 0;
  Matrix scaleMatrix;
};

std::optional<TwipsPlacement> ComputeShapePlacementTwips(const PageUnits& units,
                                                         const Matrix& matrix, const RectD& box);

/// In the units of `box` itself, with the offset taken from its mapped centre and angles that run
/// anticlockwise.
std::optional<ShapePlacement> ComputeShapePlacementCentered(const Matrix& matrix, const RectD& box);

}  // namespace foliant
