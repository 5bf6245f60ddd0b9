/*
 * Answers a plug-in's questions about how one recorded item is painted, reading straight from the
 * item and its pen instead of keeping a copy. Clips are handed out as a linked chain whose objects
 * are made one at a time as the caller asks for the next. Each link holds the owner reference,
 * since what it refers to lives in the recording.
 */
#include "standalone/pdf/item_state.h"

#include <algorithm>

#include "standalone/host_color.h"
#include "standalone/pdf/content_item.h"
#include "standalone/pdf/serve.h"

namespace foliant::standalone {
namespace {

HRESULT GiveClip(IClip** out, const ContentRef& owner, const Clip* clip);

// One step of the chain. The clip's shape is an item itself, and that item's own clip is the next
// step; a null clip ends the chain.
class ClipLink final : public ComObject<IClip> {
 public:
  ClipLink(ContentRef owner, const Item& shape) : owner_(std::move(owner)), shape_(shape) {}

  HRESULT GetElements(IItemList** elements) override {
    // The list is a span over the single shape, so the shape must stay where it is while the list
    // is in use.
    return GiveMade(elements, [&] { return MakeItemList(owner_, {&shape_, 1}); });
  }
  HRESULT GetNext(IClip** next) override { return GiveClip(next, owner_, shape_.clip); }

 private:
  ContentRef owner_;
  const Item& shape_;
};

HRESULT GiveClip(IClip** out, const ContentRef& owner, const Clip* clip) {
  return clip ? GiveNew<ClipLink>(out, owner, clip->shape) : Give(out, nullptr);
}

class SoftMask final : public ComObject<ISoftMask> {
 public:
  HRESULT IsNone(HostBool* none) override { return Give(none, kHostFalse); }
};

// The kind tells a pattern from a plain colour; paint.color is passed on in both cases.
HRESULT GiveColor(IHostColor** out, const Paint& paint) {
  return GiveMade(out, [&] {
    return MakeHostColor(paint.color, paint.pattern ? ColorKind::Pattern : ColorKind::Solid);
  });
}

}  // namespace

HRESULT ItemState::GetMatrix(Matrix* matrix) { return Give(matrix, item_.matrix); }

HRESULT ItemState::GetLineWidth(double* width) { return Give(width, std::abs(Pen().linewidth)); }

HRESULT ItemState::GetLineCap(LineCap* cap) {
  // The pen has separate caps for start, dashes and end; the start cap answers for all. A value
  // above Square is given as Square.
  return Give(cap, std::min(static_cast<LineCap>(Pen().start_cap), LineCap::Square));
}

HRESULT ItemState::GetLineJoin(LineJoin* join) {
  return Give(join, std::min(static_cast<LineJoin>(Pen().linejoin), LineJoin::Bevel));
}

HRESULT ItemState::GetMiterLimit(double* limit) { return Give(limit, Pen().miterlimit); }

HRESULT ItemState::GetDashCount(uint32_t* count) { return Give(count, Pen().dash_len); }

HRESULT ItemState::GetDashArray(uint32_t count, double* dashes) {
  return Serve([&] {
    // Fewer dashes than there are may be asked for, but not more: with a dash_len of 2, a count of
    // 1 gives the first dash and 3 is refused before anything is written.
    if (count > static_cast<uint32_t>(Pen().dash_len)) return E_INVALIDARG;
    std::copy_n(&Pen().dash_list[0], count, dashes);
    return S_OK;
  });
}

HRESULT ItemState::GetClip(IClip** first) {
  // The items of a form carry its clips themselves: only those that are cut need to be drawn.
  return GiveClip(first, owner_, item_.form ? nullptr : item_.clip);
}

HRESULT ItemState::GetFillColor(IHostColor** color) { return GiveColor(color, item_.fill); }

HRESULT ItemState::GetStrokeColor(IHostColor** color) { return GiveColor(color, item_.stroke); }

HRESULT ItemState::GetFillAlpha(double* alpha) { return Give(alpha, item_.fill.alpha); }

HRESULT ItemState::GetStrokeAlpha(double* alpha) {
  // A filled line is written as a stroke of the fill colour, so it needs the fill's alpha.
  return Give(alpha, (item_.paintFlags & paint::kStroked ? item_.stroke : item_.fill).alpha);
}

HRESULT ItemState::GetBlendMode(BlendMode* mode) { return Give(mode, item_.blendMode); }

HRESULT ItemState::GetSoftMask(ISoftMask** mask) {
  // Null means that there is no mask. The object given otherwise tells only that one exists.
  return item_.softMasked ? GiveNew<SoftMask>(mask) : Give(mask, nullptr);
}

}  // namespace foliant::standalone
