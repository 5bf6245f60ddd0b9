/*
 * Declares the single object that stands behind an item's graphic, colour and extended state, so
 * all three interfaces read the same item. It stores no values of its own, and every answer comes
 * from the item at the time of the call.
 */
#pragma once

#include "standalone/pdf/content_object.h"

namespace foliant::standalone {

/// How an item is painted: the three states that IContentItem hands out.
class ItemState final : public ComObject<IGraphicState, IColorState, IExtGState> {
 public:
  /// `owner` keeps the item alive.
  ItemState(ContentRef owner, const Item& item) : owner_(std::move(owner)), item_(item) {}

  HRESULT GetMatrix(Matrix* matrix) override;
  HRESULT GetLineWidth(double* width) override;
  HRESULT GetLineCap(LineCap* cap) override;
  HRESULT GetLineJoin(LineJoin* join) override;
  HRESULT GetMiterLimit(double* limit) override;
  HRESULT GetDashCount(uint32_t* count) override;
  HRESULT GetDashArray(uint32_t count, double* dashes) override;
  HRESULT GetClip(IClip** first) override;

  HRESULT GetFillColor(IHostColor** color) override;
  HRESULT GetStrokeColor(IHostColor** color) override;

  HRESULT GetFillAlpha(double* alpha) override;
  HRESULT GetStrokeAlpha(double* alpha) override;
  HRESULT GetBlendMode(BlendMode* mode) override;
  HRESULT GetSoftMask(ISoftMask** mask) override;

 private:
  // An item without a pen answers with the engine's default stroke, so the getters need no null
  // check.
  const fz_stroke_state& Pen() const { return item_.pen ? *item_.pen : fz_default_stroke_state; }

  ContentRef owner_;
  const Item& item_;
};

}  // namespace foliant::standalone
