#include "writers/docx/text_box.h"

#include <optional>
#include <string_view>

#include "analysis/page_text.h"
#include "analysis/shape_placement.h"
#include "analysis/text/block_text.h"
#include "job/ooxml.h"
#include "writers/docx/paragraph.h"

namespace foliant {
namespace {

/// In points: room to the right of the text and below it, for text that comes out larger.
constexpr float kBoxSlack = 9;

/// A box turned by a quarter, either way, is written upright with its text turned inside it, which
/// readers that turn no text boxes still show; vertical writing turns its Latin words only.
/// Nothing for any other box.
std::optional<std::string_view> TurnedTextDirection(const ShapePlacement& placement,
                                                    bool vertical) {
  switch (QuarterTurnOf(placement)) {
    case QuarterTurn::Clockwise: return vertical ? "eaVert" : "vert";
    case QuarterTurn::Anticlockwise: return "vert270";
    case QuarterTurn::None: return std::nullopt;
  }
  return std::nullopt;
}

class TextBoxWriter {
 public:
  TextBoxWriter(DocxDocument& document, PageState& page, IPageText& text, const TextBlock& block)
      : page_(page), text_(text), block_(block), paragraphs_(document, page) {}

  HRESULT Write(const DocxAnchor& anchor) {
    RETURN_IF_FAILED(FindFrame());
    const RectF shape{box_.left, box_.top - kBoxSlack, box_.right + kBoxSlack, box_.bottom};
    const std::optional placement = ComputeShapePlacement(page_.units, toPage_, shape.As<double>());
    if (!placement) return S_OK;

    Vector<HostParagraphInfo> paragraphs;
    RETURN_IF_FAILED(GetParagraphs(text_, block_.textIndex, paragraphs));
    if (!paragraphs.empty()) {
      const IndexRange lines{
          paragraphs.front().firstLine,
          paragraphs.back().firstLine + paragraphs.back().lineCount - paragraphs.front().firstLine};
      vertical_ = HasVerticalChars(text_, GetCharRangeGlyphs(text_, lines));
    }
    int32_t position = page_.units.TwipsFromTop(box_.bottom);
    bool isOpen = false;
    for (const HostParagraphInfo& paragraph : paragraphs) {
      TextLineSet request;
      RETURN_IF_FAILED(Request(paragraph, request));
      RETURN_IF_FAILED(
          TakeTextLines(page_, text_, box_, paragraph, request, position, [&](TextLineSet& set) {
            if (!std::exchange(isOpen, true)) Open(*placement, anchor);
            KeepClearOfSlack(paragraph.align, set);
            return paragraphs_.WriteDocxParagraph(text_, paragraph, set);
          }));
    }
    if (isOpen) Close();
    return S_OK;
  }

 private:
  /// Upright text is laid out in page space, any other in its own space at the scale of the page.
  HRESULT FindFrame() {
    if (block_.isUpright) {
      box_ = block_.box;
      toFrame_ = page_.ToPageSpace();
      return S_OK;
    }
    ComPtr<ITextBlock> hostBlock;
    Matrix toUserSpace;
    RETURN_IF_FAILED(GetHostBlock(text_, block_.textIndex, hostBlock));
    RETURN_IF_FAILED(hostBlock->GetMatrix(&toUserSpace));
    const Matrix& scale = page_.units.pageMatrix;
    box_ = scale.MapBounds(block_.box);
    toFrame_ = toUserSpace.Invert().Concat(scale);
    toPage_ = scale.Invert().Concat(block_.matrix);
    return S_OK;
  }

  HRESULT Request(const HostParagraphInfo& paragraph, TextLineSet& request) const {
    // Whole lines need no x range, and a box left of the page must not pass for a merged line.
    request = {.range = LinesOf(paragraph), .toFrame = toFrame_, .wholeLine = !block_.isUpright};
    if (request.wholeLine) return S_OK;
    request.rangeLeft = box_.left - 1;
    request.rangeRight = box_.right + 1;

    const FlowBox window = FlowBox::Over(page_.units, box_);
    LinesInWindow lines;
    RETURN_IF_FAILED(ClassifyLineSegments(page_, request.range, window.top, window.bottom,
                                          window.bottom, lines));
    request.range = lines.inside;
    return S_OK;
  }

  static void KeepClearOfSlack(Alignment align, TextLineSet& set) {
    const int32_t slack = ToTwips(kBoxSlack);
    if (align != Alignment::Right && align != Alignment::Centre) return;
    set.leftIndent -= slack;
    if (align == Alignment::Right) set.rightIndent += slack;
  }

  void Open(ShapePlacement placement, const DocxAnchor& anchor) {
    Job& job = page_.job;
    EmuPoint offset{placement.x, placement.y};
    const EmuPoint scaled = placement.ScaledExtent();
    EmuPoint extent{std::abs(scaled.x), std::abs(scaled.y)};
    textDirection_ = TurnedTextDirection(placement, vertical_);
    if (textDirection_) {
      const UprightBox upright = StandUpright(placement);
      offset = upright.offset;
      extent = upright.extent;
      placement.rotation = 0;
    }
    BeginDocxDrawing(page_, block_, anchor, offset, extent,
                     {.id = job.NextObjectId(), .kind = "Freeform"});
    job.Emit("<wp:cNvGraphicFramePr/>");
    BeginDocxGraphic(job, xmlns::kWordShape);
    job.Emit("<wps:wsp><wps:cNvSpPr/><wps:spPr>");
    WriteTransform(job, placement, offset, extent);
    job.Emit(R"(<a:prstGeom prst="rect"><a:avLst/></a:prstGeom>)",
             "<a:noFill/><a:ln><a:noFill/></a:ln></wps:spPr>");
    WriteFreeformStyle(job, "wps");
    job.Emit("<wps:txbx><w:txbxContent>");
  }

  void Close() {
    Job& job = page_.job;
    job.Emit("</w:txbxContent></wps:txbx><wps:bodyPr");
    if (textDirection_) job.Emit(" vert=\"", *textDirection_, '"');
    job.Emit(R"( wrap="square" lIns="0" tIns="0" rIns="0" bIns="0"/></wps:wsp>)");
    EndDocxDrawing(job);
  }

  PageState& page_;
  IPageText& text_;
  const TextBlock& block_;
  DocxNestedWriter paragraphs_;

  /// The space that the text is laid out in: its box there, the way in from user space, and the way
  /// out.
  RectF box_;
  Matrix toFrame_;
  Matrix toPage_;
  /// The turn of the text within an upright box, for a box turned by a quarter.
  std::optional<std::string_view> textDirection_;
  /// Some of its characters stand upright in vertical lines.
  bool vertical_ = false;
};

}  // namespace

HRESULT WriteDocxTextBox(DocxDocument& document, PageState& page, const TextBlock& block,
                         const DocxAnchor& anchor) {
  if (page.selection.AllRangesConsumed()) return S_OK;
  ComPtr<IPageText> text = page.pageContent;
  if (!block.contentIsPage) {
    RETURN_IF_FAILED(GetContentText(page.job, *block.content, block.textMatrix, text));
  }
  return text ? TextBoxWriter(document, page, *text, block).Write(anchor) : E_FAIL;
}

}  // namespace foliant
