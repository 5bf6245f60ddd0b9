#include "analysis/text/slide_page.h"

#include <cmath>

namespace foliant {
namespace {

/// Text in more blocks than this is a form, a table or a document, whatever its page's shape.
constexpr size_t kMostSlideBoxes = 16;
/// Lines lower than this share of the page's height are small print, which a slide keeps to a
/// caption or a footer: more of them make body text, a table or a list to be read.
constexpr double kSmallLineShare = 1.0 / 30;
constexpr uint32_t kMostSmallLines = 6;

/// Of the page's text, turned or not. Heights are in points of page space.
HRESULT CountSmallLines(const PageState& page, double smallHeight, uint32_t& count) {
  uint32_t lines = 0;
  RETURN_IF_FAILED(page.pageContent->GetLineCounts(&lines));
  const Matrix toPage = page.ToPageSpace();
  count = 0;
  for (uint32_t index = 0; index < lines; ++index) {
    HostLineInfo line;
    RETURN_IF_FAILED(page.pageContent->GetLine(index, &line));
    const double scale = std::sqrt(std::abs(line.matrix.Concat(toPage).Determinant()));
    if (line.charCount > 0 && line.lineBox.Height() * scale < smallHeight) ++count;
  }
  return S_OK;
}

}  // namespace

HRESULT IsSlidePage(const PageState& page, bool& isSlide) {
  isSlide = false;
  const PageUnits& units = page.units;
  if (page.job.outputKind != OutputKind::Docx || units.pageWidth <= units.pageHeight ||
      !page.pageContent || page.textBlocks.size() > kMostSlideBoxes) {
    return S_OK;
  }
  uint32_t smallLines = 0;
  const double pageHeight = static_cast<double>(units.pageHeight) / kTwipsPerPoint;
  RETURN_IF_FAILED(CountSmallLines(page, pageHeight * kSmallLineShare, smallLines));
  isSlide = smallLines <= kMostSmallLines;
  return S_OK;
}

}  // namespace foliant
