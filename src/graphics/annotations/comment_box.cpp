/*
 * Reads a note into four styled lines and a rectangle, and writes them as a VML text box for DOCX
 * or a shape for PPTX. ReadComment does the work common to both: it rejects annotations that get
 * no box, chooses the place and gathers the texts. The two public functions then convert the
 * rectangle to the format's units and write one paragraph for each line. In page space y grows
 * upward, so a rectangle's `bottom`, the larger y, is its upper edge on the page.
 */
#include "graphics/annotations/comment_box.h"

#include <array>

#include "graphics/drawing.h"
#include "host/host_call.h"
#include "host/host_links.h"
#include "utility/system/dates.h"

namespace foliant {
namespace {

/// In points, for a note without a window.
constexpr float kBoxWidth = 159;
constexpr float kBoxHeight = 79;
// The number of hyphens in the line that separates the heading from the note's text.
constexpr size_t kDocxRuleLength = 33;
constexpr size_t kPptxRuleLength = 44;
constexpr int32_t kHeadingPoints = 8;
constexpr int32_t kBodyPoints = 10;

enum class Side { OnPage, BesidePage };

struct CommentLine {
  U16String text;
  int32_t points = kBodyPoints;
  bool bold = false;
  bool italic = false;

  // An author or date that could not be read is empty and shows as this word, so the box keeps its
  // four lines. The text of the note cannot be empty here, as ReadComment rejects that.
  XmlText Shown() const { return {text.empty() ? u"Unknown" : std::u16string_view(text)}; }
};

struct Comment {
  RectF box;  ///< In page space.
  std::array<CommentLine, 4> lines;
};

/// The shift that brings the span from `low` to `high` between the limits, or at least its low end.
float ShiftInto(float low, float high, float lowLimit, float highLimit) {
  // The low limit wins because it is applied last. Within 0 to 600, a span from 550 to 700 moves
  // by -100 to end at 600. One from 100 to 900 is too long, so it moves by -100 and begins at 0.
  return std::max(std::min(0.0F, highLimit - high), lowLimit - low);
}

RectF PlaceWindow(const RectF& window, const RectF& page, Side side) {
  // Widening the room by the window's own width lets it stand wholly beside the page, yet touching
  // it. On a page from 0 to 600, a window from 650 to 750 has room up to 700 and moves to 600.
  // Vertically it stays within the page either way.
  const RectF room = side == Side::OnPage ? page : page.Inflated(window.Width(), 0);
  return window.Translated(ShiftInto(window.left, window.right, room.left, room.right),
                           ShiftInto(window.top, window.bottom, room.top, room.bottom));
}

RectF PlaceBelow(const RectF& note, const RectF& page, Side side) {
  const float left = side == Side::OnPage ? page.right - kBoxWidth : page.right;
  // The box hangs from the note's lower edge, `top` being the smaller y. For a note with top 500
  // on a page that ends at 612, the box on the page spans x from 453 to 612 and y from 421 to 500.
  return {left, note.top - kBoxHeight, left + kBoxWidth, note.top};
}

U16String DateOf(IAnnot& annot) {
  const Bstr text = AskText(annot, &IAnnot::GetDate);
  double date = 0;
  // A date that cannot be parsed is shown as it was written. One that parses but has no system
  // time becomes empty.
  if (text.View().empty() || !Answered(HostLinks::CoreLib()->ParseDate(text.Get(), &date)))
    return U16String(text.View());
  const std::optional time = platform::VariantTimeToSystemTime(date);
  return time ? FormatDateTime(*time, {.shortDate = true}) : U16String();
}

std::optional<Comment> ReadComment(const Page& page, IAnnot& annot, Side side, size_t ruleLength) {
  const ComPtr<IAnnotData> data = AskObject(annot, &IAnnot::GetData);
  ComPtr<IAnnot> popup;
  // A failed question about the window ends the matter, but an answer without a window is fine and
  // leads to PlaceBelow.
  if (!Ask(annot, &IAnnot::IsMarkup) || !data || !Answered(annot.GetPopup(popup.Put())))
    return std::nullopt;

  const Matrix toPage = page.ToPageSpace();
  // The page box goes through the same matrix as the annotation rectangles, so that the placement
  // compares like with like.
  const RectF shown = toPage.MapBounds(page.pageBox);
  const auto rectOf = [&](IAnnot& of) {
    return toPage.MapBounds(Ask(of, &IAnnot::GetRect).As<float>());
  };
  // A window without a size stands nowhere, so the box goes where it goes for a note without one.
  const RectF window = popup ? rectOf(*popup) : RectF();
  const RectF box =
      window.IsEmpty() ? PlaceBelow(rectOf(annot), shown, side) : PlaceWindow(window, shown, side);
  const Bstr contents = AskText(*data, &IAnnotData::GetContents);
  if (box.IsEmpty() || contents.View().empty()) return std::nullopt;

  const ComPtr<IMarkupAnnot> markup = QueryAs<IMarkupAnnot>(data.Get());
  // The author comes from an interface that the data may lack; the note is kept without it.
  const Bstr author = markup ? AskText(*markup, &IMarkupAnnot::GetAuthor) : Bstr();
  // The order here is the order in the box: author, date, rule, text. The last two take the body
  // size and plain style from the defaults of CommentLine.
  return Comment{box,
                 {{{U16String(author.View()), kHeadingPoints, true, true},
                   {DateOf(annot), kHeadingPoints, false, true},
                   {U16String(ruleLength, u'-')},
                   {U16String(contents.View())}}}};
}

void WriteDocxCommentParagraph(Job& job, const CommentLine& line) {
  // Written twice below, for the paragraph mark and for the run, so that the mark does not set a
  // line height of its own. `w:sz` counts half-points, so 8 points become 16.
  const String properties = Concat(
      R"(<w:rPr><w:rFonts w:ascii="Times New Roman" w:hAnsi="Times New Roman" w:cs="Times New Roman"/>)",
      line.bold ? "<w:b/>" : "", line.italic ? "<w:i/>" : "", "<w:sz w:val=\"", line.points * 2,
      "\"/></w:rPr>");
  job.Emit("<w:p><w:pPr>", properties, "</w:pPr><w:r>", properties, "<w:t>", line.Shown(),
           "</w:t></w:r></w:p>");
}

void WritePptxCommentParagraph(Job& job, const CommentLine& line, int32_t spaceBefore) {
  constexpr std::string_view kFont = R"(<a:latin typeface="Arial"/><a:cs typeface="Arial"/>)";
  // DrawingML gives font sizes in hundredths of a point, so 10 points become 1000.
  const int32_t size = line.points * 100;
  job.Emit(R"(<a:p><a:pPr marL="25400" algn="just"><a:lnSpc><a:spcPct val="100000"/></a:lnSpc>)",
           "<a:spcBef><a:spcPts val=\"", spaceBefore, "\"/></a:spcBef></a:pPr>");
  job.Emit("<a:r><a:rPr sz=\"", size, "\" b=\"", line.bold, "\" i=\"", line.italic,
           R"(" dirty="0">)", kFont, "</a:rPr><a:t>", line.Shown(), "</a:t></a:r>");
  job.Emit("<a:endParaRPr sz=\"", size, "\">", kFont, "</a:endParaRPr></a:p>");
}

}  // namespace

void WriteDocxCommentBox(Page& page, IAnnot& annot) {
  const std::optional comment = ReadComment(page, annot, Side::OnPage, kDocxRuleLength);
  if (!comment) return;
  // Keeps the frame off the edge of the page.
  constexpr int32_t kFrameInset = 2;
  // The upper left corner, and `to` is the lower right one. Width and height below rely on this
  // pairing of left with `bottom` and right with `top`.
  const TwipsPoint from = page.units.XyToTwips(comment->box.left, comment->box.bottom);
  const TwipsPoint to = page.units.XyToTwips(comment->box.right, comment->box.top);

  Job& job = page.job;
  job.Emit(R"(<w:pict><v:rect id="_x0000_s1026" style="position:absolute;margin-left:)",
           from.x / kTwipsPerPoint - kFrameInset, "pt;margin-top:", from.y / kTwipsPerPoint,
           "pt;width:", (to.x - from.x) / kTwipsPerPoint,
           "pt;height:", (to.y - from.y) / kTwipsPerPoint,
           "pt;z-index:251659265;"
           "mso-position-horizontal:absolute;mso-position-horizontal-relative:page;"
           "mso-position-vertical:absolute;mso-position-vertical-relative:page",
           R"(" strokeweight="1.5pt"><v:stroke dashstyle="dash"/><v:textbox><w:txbxContent>)");
  for (const CommentLine& line : comment->lines) WriteDocxCommentParagraph(job, line);
  job.Emit("</w:txbxContent></v:textbox></v:rect></w:pict>");
}

void WritePptxCommentBox(Page& page, IAnnot& annot) {
  const std::optional comment = ReadComment(page, annot, Side::BesidePage, kPptxRuleLength);
  if (!comment) return;
  // In hundredths of a point.
  constexpr int32_t kSpaceAboveFirst = 400;
  constexpr int32_t kSpaceBetween = 40;
  const EmuPoint from = page.units.XyToEmu(comment->box.left, comment->box.bottom);
  const EmuPoint to = page.units.XyToEmu(comment->box.right, comment->box.top);

  Job& job = page.job;
  // Leaves `p:spPr` open. The geometry and outline go into it, and the literal text below closes
  // it before the text body starts.
  BeginPptxShape(job, {.id = job.NextObjectId(), .kind = "Rectangle"});
  job.Emit("<a:xfrm><a:off x=\"", from.x, "\" y=\"", from.y, "\"/><a:ext cx=\"",
           ClampEmu(to.x - from.x), "\" cy=\"", ClampEmu(to.y - from.y), "\"/></a:xfrm>");
  job.Emit(
      R"(<a:prstGeom prst="rect"><a:avLst/></a:prstGeom>)"
      R"(<a:ln w="2"><a:solidFill><a:srgbClr val="000000"/></a:solidFill></a:ln></p:spPr>)"
      R"(<p:txBody><a:bodyPr vert="horz" wrap="square" lIns="0" tIns="50800" rIns="0" bIns="0")"
      R"( rtlCol="0"><a:spAutoFit/></a:bodyPr><a:lstStyle/>)");
  for (const CommentLine& line : comment->lines) {
    // The first line is known by its address, which works because the loop binds references to the
    // array's own elements. It gets 4 points above it, the others 0.4.
    WritePptxCommentParagraph(job, line,
                              &line == comment->lines.data() ? kSpaceAboveFirst : kSpaceBetween);
  }
  job.Emit("</p:txBody></p:sp>");
}

}  // namespace foliant
