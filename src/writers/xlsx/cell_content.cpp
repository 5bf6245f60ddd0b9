/*
 * Gathers the runs of a cell as finished property markup beside raw text, so that the text can
 * still be trimmed, cut or read as a number before Markup() escapes it. WriteRun fills the list,
 * DropLineEnd trims its tail, and TakeOverflow has to come before Number and Markup where the text
 * may be too long for a cell. The font of the first run stands for the whole cell.
 */
#include "writers/xlsx/cell_content.h"

#include <algorithm>

#include "writers/xlsx/numbers.h"
#include "writers/xlsx/sheet_limits.h"

namespace foliant {
namespace {

constexpr ColorRef kWhite = 0xFFFFFF;
constexpr int32_t kIndentStepTwips = 7 * kTwipsPerPoint;

String RunProperties(const XlsxFont& font, uint32_t styleFlags) {
  String xml;
  if (font.bold) xml += "<b/>";
  if (font.italic) xml += "<i/>";
  if (font.strike != RunLine::None) xml += "<strike/>";
  if (font.underline == RunLine::Single) xml += R"(<u val="single"/>)";
  if (font.underline == RunLine::Double) xml += R"(<u val="double"/>)";
  Append(xml, R"(<rFont val=")", XmlAttribute{font.name}, R"("/><color rgb="FF)",
         ColorRefToHex(font.colour), R"("/><sz val=")", font.size, R"("/>)");
  if ((styleFlags & text_style::kSubscript) != 0) {
    xml += R"(<vertAlign val="subscript"/>)";
  } else if ((styleFlags & text_style::kSuperscript) != 0) {
    xml += R"(<vertAlign val="superscript"/>)";
  }
  return xml;
}

/// A sheet reads "_x0041_" as the character with that code.
bool StartsWithCharCode(std::u16string_view text) {
  // The first unit past the prefix that is no hex digit must be at 6, so there are exactly four
  // digits. "_x41_" stops at 4, and a text that ends in digits gives npos, so that text[6] is not
  // read.
  return text.starts_with(u"_x") && text.find_first_not_of(u"0123456789ABCDEFabcdef", 2) == 6 &&
         text[6] == u'_';
}

U16String EscapeCharCodes(std::u16string_view text) {
  U16String escaped;
  for (; !text.empty(); text.remove_prefix(1)) {
    // Only the underscore is escaped: "_x0041_" becomes "_x005F_x0041_", which a sheet shows as
    // the seven characters of the text.
    if (StartsWithCharCode(text)) escaped += u"_x005F";
    escaped += text.front();
  }
  return escaped;
}

}  // namespace

HRESULT GetCharRenderColor(IPageText& text, const GlyphInfo& glyph, ColorRef& colour) {
  std::optional<ColorRef> painted;
  RETURN_IF_FAILED(GetCharColor(text, glyph, painted));
  colour = painted.value_or(kWhite);
  return S_OK;
}

HRESULT CellContent::WriteRun(const Run& run) {
  if (run.text.empty()) return S_OK;
  XlsxFont font{.name = U16String(FittingPrefix(run.font.name, kMaxFontNameLength)),
                .size = run.size,
                .bold = run.font.style.bold,
                .italic = run.font.style.italic,
                .underline = run.decoration.underline,
                .strike = run.decoration.strike};
  RETURN_IF_FAILED(GetCharRenderColor(run.pageText, run.glyph, font.colour));
  runs_.push_back({RunProperties(font, run.state.styleFlags), U16String(run.text)});
  if (runs_.size() == 1) font_ = std::move(font);
  return S_OK;
}

void CellContent::DropLineEnd() {
  if (runs_.empty()) return;
  U16String& text = runs_.back().text;
  // In a run of nothing but breaks the search gives npos, and npos + 1 is 0, so the whole text
  // goes.
  text.erase(text.find_last_not_of(u"\r\n") + 1);
  if (text.ends_with(u' ')) text.pop_back();
  if (text.empty()) runs_.pop_back();
}

void CellContent::AddIndent(int32_t twips) {
  if (twips <= 0) {
    indent_.reset();
  } else {
    // Counts whole steps of 140 twips, so 300 twips give 2. 100 twips give 0, which is still an
    // indent and differs from having none.
    indent_ = std::min(twips / kIndentStepTwips, indent_.value_or(kMaxCellIndent));
  }
}

std::optional<String> CellContent::Number(const ConvertOptions& options) const {
  U16String plainText;
  for (const RichRun& run : runs_) plainText += run.text;
  return NormalizeXlsxNumber(plainText, options.decimalSymbol, options.thousandsSeparator);
}

String CellContent::Markup() const {
  String xml;
  for (const RichRun& run : runs_) {
    Append(xml, "<r><rPr>", run.properties, R"(</rPr><t xml:space="preserve">)",
           XmlText{EscapeCharCodes(run.text)}, "</t></r>");
  }
  return xml;
}

CellContent CellContent::TakeOverflow() {
  CellContent overflow;
  size_t room = kMaxCellTextLength;
  auto run = runs_.begin();
  // Runs of 30000 and 5000 units: the first leaves room for 2767, so the second moves to the
  // overflow whole.
  for (; run != runs_.end() && run->text.size() <= room; ++run) room -= run->text.size();
  if (run == runs_.end()) return overflow;

  // A run is cut only when it would fill a cell by itself.
  const size_t kept = run == runs_.begin() ? FittingPrefix(run->text, room).size() : 0;
  overflow.font_ = font_;
  overflow.runs_.assign(run, runs_.end());
  overflow.runs_.front().text.erase(0, kept);
  run->text.resize(kept);
  // A run that was cut keeps its head here; one that was not cut has moved as a whole and goes
  // too.
  runs_.erase(kept > 0 ? run + 1 : run, runs_.end());
  return overflow;
}

}  // namespace foliant
