// The plug-in links a character only when a region holds its whole box, but links are drawn tightly
// around the ink. So each region also gets the boxes of the characters whose middles it covers.

#include <algorithm>

#include "host/host_call.h"
#include "standalone/pdf/core_lib.h"
#include "standalone/pdf/page.h"
#include "standalone/pdf/serve.h"

namespace foliant::standalone {
namespace {

/// The middle of a small letter above the baseline, as a share of the font size.
constexpr float kLetterMiddle = 0.3F;
/// In points; less than the plug-in takes off a neighbour's box.
constexpr float kBoxMargin = 0.9F;

const std::string* UriOf(const AnnotationRecord& annotation) {
  if (!annotation.Is(u"Link")) return nullptr;
  const auto action = std::ranges::find_if(annotation.actions,
                                           [](const ActionRecord& a) { return a.uri.size() > 1; });
  return action == annotation.actions.end() ? nullptr : &action->uri;
}

HRESULT AddCoveredChars(IPageText& text, const HostLineInfo& line, const Quad& area,
                        LinkRegion& region) {
  std::optional<RectF> covered;
  for (uint32_t i = 0; i < line.charCount; ++i) {
    GlyphInfo glyph;
    TextState state;
    RETURN_IF_FAILED(text.GetGlyph(line.firstChar + i, &glyph));
    RETURN_IF_FAILED(text.GetTextState(glyph.textStateIndex, &state));
    const RectF box{glyph.x, state.rise + state.descent, glyph.x + glyph.width,
                    state.rise + state.ascent};
    const PointF middle{box.Centre().x, state.rise + state.size * kLetterMiddle};
    if (QuadContainsPoint(area, line.matrix.Map(middle)))
      covered = covered.value_or(box).Union(box);
  }
  if (covered)
    RequireMemory(region.quads.Push(
        line.matrix.MapQuad(Quad::FromRect(covered->Inflated(kBoxMargin, kBoxMargin)))));
  return S_OK;
}

HRESULT AddArea(IPageText& text, const Quad& area, LinkRegion& region) {
  RequireMemory(region.quads.Push(area));
  const uint32_t lineCount = Ask(text, &IPageText::GetLineCounts);
  for (uint32_t index = 0; index < lineCount; ++index) {
    HostLineInfo line;
    RETURN_IF_FAILED(text.GetLine(index, &line));
    if (line.matrix.MapBounds(line.lineBox).Overlaps(area.Bounds()))
      RETURN_IF_FAILED(AddCoveredChars(text, line, area, region));
  }
  return S_OK;
}

}  // namespace

HRESULT CoreLib::CollectLinkRegions(IPage* page, Array<LinkRegion>* regions) {
  return Serve([&] {
    if (!page || !regions) return E_POINTER;
    for (const AnnotationRecord& annotation : Page::From(*page).Annotations()) {
      const std::string* uri = UriOf(annotation);
      if (!uri) continue;
      ComPtr<IPageText> text;
      RETURN_IF_FAILED(page->GetText(nullptr, kHostFalse, text.Put()));
      LinkRegion region{.url = WideString(ToUtf16(*uri))};
      for (const Quad& area : annotation.quads) RETURN_IF_FAILED(AddArea(*text, area, region));
      RequireMemory(regions->Push(std::move(region)));
    }
    return S_OK;
  });
}

}  // namespace foliant::standalone
