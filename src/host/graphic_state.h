#pragma once

// How a content item is painted.

#include "geometry/matrix.h"
#include "host/interface.h"

namespace foliant {

struct IItemList;

enum class ColorKind : int32_t { Solid = 0, Pattern = 10 };

struct IHostColor : IUnknown {
  virtual HRESULT GetKind(ColorKind* kind) = 0;  // 3
  /// Each from 0 to 1.
  virtual HRESULT GetRgb(float* red, float* green, float* blue) = 0;  // 4
  UNUSED_SLOTS(5, 2);
  virtual HRESULT GetColorRef(ColorRef* color) = 0;  // 7
};

struct IColorState : IUnknown {
  UNUSED_SLOTS(3, 3);
  virtual HRESULT GetFillColor(IHostColor** color) = 0;  // 6
  UNUSED_SLOTS(7, 1);
  virtual HRESULT GetStrokeColor(IHostColor** color) = 0;  // 8
};

/// One link of the chain of clips in force, all of which apply.
struct IClip : IUnknown {
  UNUSED_SLOTS(3, 57);
  /// The paths or texts that clip; their matrices lead into the space of the clipped item's
  /// content.
  virtual HRESULT GetElements(IItemList** elements) = 0;  // 60
  /// Null after the last.
  virtual HRESULT GetNext(IClip** next) = 0;  // 61
};

enum class LineCap : int32_t { Flat, Round, Square };
enum class LineJoin : int32_t { Miter, Round, Bevel };

/// Lengths are in the item's own space.
struct IGraphicState : IUnknown {
  UNUSED_SLOTS(3, 1);
  /// From the item's own space to that of its content.
  virtual HRESULT GetMatrix(Matrix* matrix) = 0;  // 4
  UNUSED_SLOTS(5, 5);
  virtual HRESULT GetLineWidth(double* width) = 0;                   // 10
  virtual HRESULT GetLineCap(LineCap* cap) = 0;                      // 11
  virtual HRESULT GetLineJoin(LineJoin* join) = 0;                   // 12
  virtual HRESULT GetMiterLimit(double* limit) = 0;                  // 13
  virtual HRESULT GetDashCount(uint32_t* count) = 0;                 // 14
  virtual HRESULT GetDashArray(uint32_t count, double* dashes) = 0;  // 15
  UNUSED_SLOTS(16, 3);
  /// Null when nothing clips the item.
  virtual HRESULT GetClip(IClip** first) = 0;  // 19
};

struct ISoftMask : IUnknown {
  virtual HRESULT IsNone(HostBool* none) = 0;  // 3
};

/// Any other value mixes the item with what lies beneath it.
enum class BlendMode : int32_t { Unset = -1, Normal = 0 };

/// Transparency. An alpha runs from 0, invisible, to 1.
struct IExtGState : IUnknown {
  UNUSED_SLOTS(3, 5);
  virtual HRESULT GetFillAlpha(double* alpha) = 0;    // 8
  virtual HRESULT GetStrokeAlpha(double* alpha) = 0;  // 9
  UNUSED_SLOTS(10, 16);
  virtual HRESULT GetBlendMode(BlendMode* mode) = 0;  // 26
  UNUSED_SLOTS(27, 13);
  /// May give null, which is no mask either.
  virtual HRESULT GetSoftMask(ISoftMask** mask) = 0;  // 40
};

}  // namespace foliant
