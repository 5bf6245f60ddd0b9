/*
 * Places the pieces of a cut-up image against each other in pixels. `Read` builds a grid from the
 * image's size and the item's matrix, and `Locate` maps another grid through the content's space
 * into this one.
 */
#include "analysis/content/image_grid.h"

#include "host/host_call.h"

namespace foliant {
namespace {

constexpr double kTurnTolerance = 1e-6;

}  // namespace

// Rows run down but the unit square runs up: row 0 lands at y = 1, row `height` at y = 0.
ImageGrid::ImageGrid(double width, double height, const Matrix& itemMatrix)
    : width_(width),
      height_(height),
      toContent_(Matrix{1 / width, 0, 0, -1 / height, 0, 1}.Concat(itemMatrix)) {}

HRESULT ImageGrid::Read(IDocument& document, IContentItem& item, std::optional<ImageGrid>& grid) {
  const ResourceId id = Ask(item, &IContentItem::GetImageId, kNoResource);
  if (id == kNoResource) return E_FAIL;
  ComPtr<IImage> image;
  RETURN_IF_FAILED(document.GetImage(id, image.Put()));
  const uint32_t width = image ? Ask(*image, &IImage::GetWidth) : 0;
  const uint32_t height = image ? Ask(*image, &IImage::GetHeight) : 0;
  grid.reset();
  if (width > 0 && height > 0)
    grid = ImageGrid(width, height, Ask(item, &IContentItem::GetObjectMatrix));
  return S_OK;
}

std::optional<RectD> ImageGrid::Locate(const ImageGrid& other) const {
  const Matrix shift = other.toContent_.Concat(toContent_.Invert());
  // Widths of 200 and 50 allow a scale error of 1/50, one pixel over the narrower piece.
  const bool isTranslation = std::abs(shift.b) <= kTurnTolerance &&
                             std::abs(shift.c) <= kTurnTolerance &&
                             std::abs(shift.a - 1) <= 1 / std::min(width_, other.width_) &&
                             std::abs(shift.d - 1) <= 1 / std::min(height_, other.height_);
  if (!isTranslation) return std::nullopt;
  return shift.MapBoundsD(other.Extent());
}

}  // namespace foliant
