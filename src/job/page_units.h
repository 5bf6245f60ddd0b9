#pragma once

// Page space is in points with y upward. Documents measure in twips and drawings in EMU, both with
// y downward from the top of the page.

#include "geometry/matrix.h"
#include "job/output_kind.h"
#include "utility/numeric.h"

namespace foliant {

inline constexpr int32_t kTwipsPerPoint = 20;
inline constexpr int32_t kEmuPerPoint = 12700;
inline constexpr int32_t kEmuPerTwip = kEmuPerPoint / kTwipsPerPoint;
/// The largest offset or extent of a drawing that Office opens.
inline constexpr int64_t kMaxEmu = 2144368964;

/// Lengths, truncated. They saturate early enough for a few of them to be added up.
constexpr int32_t ToTwips(double points) {
  constexpr int32_t kLimit = INT32_MAX / 16;
  return std::clamp(Truncate(points * kTwipsPerPoint), -kLimit, kLimit);
}
constexpr int64_t ToEmu(double points) {
  constexpr int64_t kLimit = INT64_MAX / 16;
  return std::clamp(Truncate<int64_t>(points * kEmuPerPoint), -kLimit, kLimit);
}

/// An offset or extent as it may be written.
constexpr int64_t ClampEmu(int64_t emu) { return std::clamp(emu, -kMaxEmu, kMaxEmu); }

/// The width of a line in EMU, within what a drawing accepts.
constexpr int64_t OutlineWidth(double points) {
  return std::clamp<int64_t>(ToEmu(points), 0, 20116800);
}

struct TwipsPoint {
  int32_t x = 0;
  int32_t y = 0;
};

struct EmuPoint {
  int64_t x = 0;
  int64_t y = 0;
};

/// In points.
struct PageSize {
  float width = 0;
  float height = 0;
};

/// The size of a page as it is shown: a quarter turn swaps the sides of its normalised box.
PageSize ShownSize(const RectF& pageBox, int32_t rotationDegrees);

/// The output page.
struct PageUnits {
  static PageUnits For(OutputKind kind, PageSize size);

  int32_t pageWidth = 0;   ///< In twips.
  int32_t pageHeight = 0;  ///< In twips.
  int64_t pageHeightEmu = 0;
  /// Scales down a page that is too large for a document; otherwise the identity.
  Matrix pageMatrix;

  /// A height in page space as twips below the top of the page, and back.
  int32_t TwipsFromTop(double y) const { return pageHeight - ToTwips(y); }
  float YAt(int32_t twipsFromTop) const {
    return static_cast<float>((pageHeight - twipsFromTop) / double{kTwipsPerPoint});
  }

  TwipsPoint XyToTwips(double x, double y) const { return {ToTwips(x), TwipsFromTop(y)}; }
  TwipsPoint PointToTwips(PointD point) const { return XyToTwips(point.x, point.y); }
  EmuPoint XyToEmu64(double x, double y) const { return {ToEmu(x), pageHeightEmu - ToEmu(y)}; }
  EmuPoint PointToEmu64(PointD point) const { return XyToEmu64(point.x, point.y); }
  /// As XyToEmu64, within what may be written.
  EmuPoint XyToEmu(double x, double y) const;

  Matrix TwipsMatrix() const;
  Matrix EmuMatrix() const;
};

}  // namespace foliant
