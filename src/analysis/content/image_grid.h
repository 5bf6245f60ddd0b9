#pragma once

#include <optional>

#include "host/document.h"

namespace foliant {

/// The pixels of an image item. The pieces of an image that a PDF has cut up share one grid.
class ImageGrid {
 public:
  /// Leaves `grid` empty for an image without pixels.
  static HRESULT Read(IDocument& document, IContentItem& item, std::optional<ImageGrid>& grid);

  /// Where `other` lies in this grid; nothing when its pixels differ in size or direction.
  std::optional<RectD> Locate(const ImageGrid& other) const;

  RectD Extent() const { return {0, 0, width_, height_}; }

 private:
  ImageGrid(double width, double height, const Matrix& itemMatrix);

  double width_;
  double height_;
  Matrix toContent_;
};

}  // namespace foliant
