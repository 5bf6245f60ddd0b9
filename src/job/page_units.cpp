/*
 * Converts a page size in points into the twips and EMU of the output page. PageUnits::For does
 * the conversion and, for Docx, fits the result to the permitted sides; the point and matrix
 * methods then use the final heights to turn y downward.
 */
#include "job/page_units.h"

namespace foliant {
namespace {

/// The sides that a document's page can have: one inch to 22 inches.
constexpr int32_t kMinDocxSide = 1440;
constexpr int32_t kMaxDocxSide = 31680;
/// Keeps text that reaches the edge of the page clear of it.
constexpr double kSlackPoints = 0.5;

void FitDocxPage(PageUnits& units) {
  // The 1 keeps the divisor positive for an empty page. A longer side of 63360 twips gives 0.5, so
  // both sides are halved and pageMatrix shrinks the content alike.
  const double scale = double{kMaxDocxSide} / std::max({units.pageWidth, units.pageHeight, 1});
  if (scale < 1) {
    units.pageWidth = Round(units.pageWidth * scale);
    units.pageHeight = Round(units.pageHeight * scale);
    units.pageMatrix = Matrix::Scaling(scale, scale);
  }
  // Runs after scaling, which can push the shorter side below the minimum: 63360 x 2000 becomes
  // 31680 x 1000, then 31680 x 1440.
  units.pageWidth = std::clamp(units.pageWidth, kMinDocxSide, kMaxDocxSide);
  units.pageHeight = std::clamp(units.pageHeight, kMinDocxSide, kMaxDocxSide);
  // Derived again from the final height, so that twips and EMU agree on where the top of the page
  // is.
  units.pageHeightEmu = int64_t{units.pageHeight} * kEmuPerTwip;
}

Matrix DownwardMatrix(double unitsPerPoint, double height) {
  return {unitsPerPoint, 0, 0, -unitsPerPoint, 0, height};
}

}  // namespace

PageSize ShownSize(const RectF& pageBox, int32_t rotationDegrees) {
  // Adding 360 keeps negative angles in range: -90 becomes 270, then 3, which is odd, so the sides
  // swap.
  const bool turned = (rotationDegrees % 360 + 360) / 90 % 2 == 1;
  return turned ? PageSize{pageBox.Height(), pageBox.Width()}
                : PageSize{pageBox.Width(), pageBox.Height()};
}

PageUnits PageUnits::For(OutputKind kind, PageSize size) {
  PageUnits units{.pageWidth = ToTwips(size.width + kSlackPoints),
                  .pageHeight = ToTwips(size.height + kSlackPoints),
                  .pageHeightEmu = ToEmu(size.height)};
  if (kind == OutputKind::Docx) FitDocxPage(units);
  return units;
}

EmuPoint PageUnits::XyToEmu(double x, double y) const {
  const EmuPoint point = XyToEmu64(x, y);
  return {ClampEmu(point.x), ClampEmu(point.y)};
}

Matrix PageUnits::TwipsMatrix() const { return DownwardMatrix(kTwipsPerPoint, pageHeight); }

Matrix PageUnits::EmuMatrix() const {
  return DownwardMatrix(kEmuPerPoint, static_cast<double>(pageHeightEmu));
}

}  // namespace foliant
