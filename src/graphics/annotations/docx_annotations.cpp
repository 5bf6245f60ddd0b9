/*
 * Supplies the DOCX side of the annotation passes. WriteDocxAnnotations lends a writer to
 * WriteAnnotations, which calls back into it for appearances, comment boxes and highlights.
 * Appearances go through the same collection and analysis as page content, while highlights become
 * coloured quads on the page.
 */
#include "graphics/annotations/docx_annotations.h"

#include "analysis/content/collect_blocks.h"
#include "graphics/annotations/annotation_kinds.h"
#include "graphics/annotations/comment_box.h"

namespace foliant {
namespace {

class DocxAppearanceWriter final : public AppearanceWriter {
 public:
  explicit DocxAppearanceWriter(PageState& page) : page_(page) {}

  HRESULT WriteAppearance(const Appearance& appearance, const Progress& progress) override {
    // The text of the form is collected before its content is analysed, and a failure here skips
    // the analysis.
    RETURN_IF_FAILED(CollectTextBlocks(page_, appearance.level, progress));
    return AnalysePageContent(page_, *appearance.level.content, appearance.matrix);
  }

  void WriteCommentBox(IAnnot& annot) override { WriteDocxCommentBox(page_, annot); }

  // Sends highlights through both passes: MarkHighlight is called in the first, WriteCommentBox
  // can follow in the second, and WriteAppearance is not called for them.
  bool MarksHighlights() const override { return true; }
  void MarkHighlight(IAnnotData& data) override { AddHighlightQuads(page_, data); }

 private:
  PageState& page_;
};

}  // namespace

HRESULT WriteDocxAnnotations(PageState& page, AnnotationPass pass) {
  DocxAppearanceWriter writer(page);
  return WriteAnnotations(page, pass, writer);
}

void AddHighlightQuads(PageState& page, IAnnotData& data) {
  const ComPtr<IHighlightAnnot> highlight = QueryAs<IHighlightAnnot>(&data);
  // Having the interface is not enough; the kind must match too.
  if (!highlight || Ask(data, &IAnnotData::GetKind) != AnnotationKinds().highlight) return;
  const ComPtr<IAnnotColor> color = AskObject(*highlight, &IHighlightAnnot::GetColor);
  const ComPtr<IQuadList> quads = AskObject(*highlight, &IHighlightAnnot::GetQuads);
  // Defaults to true, so a colour whose state the host cannot tell counts as none.
  if (!color || !quads || Ask(*color, &IAnnotColor::IsNone, kHostTrue)) return;

  // One object serves all quads: the colour stays, the quad is overwritten, and each push stores a
  // copy. A quad that cannot be read adds nothing.
  HighlightQuad area{.color = Ask(*color, &IAnnotColor::GetRgb)};
  const uint32_t count = Ask(*quads, &IQuadList::GetCount);
  for (uint32_t index = 0; index < count; ++index) {
    if (Answered(quads->GetItem(index, &area.quad))) page.highlightQuads.push_back(area);
  }
}

}  // namespace foliant
