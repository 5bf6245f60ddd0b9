#pragma once

#include <optional>
#include <span>

#include "graphics/drawing.h"

namespace foliant {

/// Where a shape lies, and the space in which its points are written.
struct FreeformFrame {
  ShapePlacement placement;
  /// From the item's own space to page space.
  Matrix combined;
  /// The upper left corner of the path's bounds, in its own space.
  PointD origin;
  EmuPoint extent;
  EmuPoint pathSize;
  /// From EMU of the path's own space to those of `pathSize`.
  Matrix residual;
  double lineWidth = 0;  ///< In points on the page.
};

/// Path items on their way to becoming one shape, each of them one of its paths. They paint alike
/// and share their space: the first one's states stand for all. It writes what documents and
/// slides have in common.
class Freeform {
 public:
  /// `items` is not empty and outlives this object.
  Freeform(Page& page, std::span<const ComPtr<IContentItem>> items, double opacity)
      : page_(page), items_(items), opacity_(opacity) {}

  HRESULT LoadFreeformPath();

  /// Leaves out the commands of the first path that have become table rulings; they are ascending
  /// and must outlive this object. False when nothing else is left.
  bool Omit(std::span<const uint32_t> consumedSegments);

  /// False when there is nothing to show. No side of the frame is less than `minimumExtent`.
  bool ComputeFreeformFrame(const Matrix& outer, int64_t minimumExtent);
  const FreeformFrame& Frame() const { return frame_; }

  /// The children of the shape properties. `textRectangle` is XML that goes before the path list.
  HRESULT WriteProperties(EmuPoint offset, std::string_view textRectangle);

 private:
  bool IsFilled() const { return (paintFlags_ & paint::kFilled) != 0; }
  bool IsConsumed(size_t command) const;

  IContentItem& First() const { return *items_.front(); }
  HRESULT MoveIntoFirstSpace();
  void WriteFreeformPathList(std::string_view textRectangle);
  void WritePath(const Path& path, bool mayOmit);
  void WriteCommand(const PathCommand& command, bool consumed, PointD current);
  void WritePoints(std::string_view element, std::initializer_list<PointD> points);

  HRESULT WriteFreeformFill(IColorState& colors, IExtGState& alphas);
  HRESULT WriteFreeformOutline(IColorState& colors, IExtGState& alphas);
  HRESULT WriteSolidFill(const ComPtr<IHostColor>& color, double alpha);
  void WriteDashes();
  void WriteJoin();

  Page& page_;
  std::span<const ComPtr<IContentItem>> items_;
  double opacity_;

  ComPtr<IGraphicState> state_;
  Vector<Path> paths_;
  uint32_t paintFlags_ = 0;
  /// A filled line has no area, yet viewers show it: it is stroked in its fill colour.
  bool strokeWithFill_ = false;
  std::span<const uint32_t> consumed_;
  FreeformFrame frame_;
};

}  // namespace foliant
