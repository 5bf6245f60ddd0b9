#include "writers/docx/run_writer.h"

#include <algorithm>
#include <array>

namespace foliant {
namespace {

constexpr std::string_view kTab = "<w:tab/>";
constexpr int32_t kMaxHalfPoints = 3276;
constexpr int32_t kMaxScalePercent = 600;
/// The value is a transparency. Some programs show text of the full 100000 as black.
constexpr std::string_view kUnpainted =
    R"(<w14:textFill><w14:solidFill><w14:srgbClr w14:val="000000"><w14:alpha w14:val="99000"/>)"
    "</w14:srgbClr></w14:solidFill></w14:textFill>";

constexpr int32_t kRedWeight = 2;
constexpr int32_t kGreenWeight = 4;
constexpr int32_t kBlueWeight = 3;

struct HighlightColor {
  std::string_view name;
  int32_t red;
  int32_t green;
  int32_t blue;
};

constexpr auto kHighlightColors = std::to_array<HighlightColor>({
    {"yellow", 255, 255, 0},
    {"blue", 0, 0, 255},
    {"cyan", 0, 255, 255},
    {"magenta", 255, 0, 255},
    {"red", 255, 0, 0},
    {"lightGray", 211, 211, 211},
    {"darkGray", 169, 169, 169},
    {"green", 0, 255, 0},
    {"darkBlue", 0, 0, 128},
    {"darkCyan", 0, 128, 128},
    {"darkMagenta", 128, 0, 128},
    {"darkRed", 128, 0, 0},
    {"darkYellow", 128, 128, 0},
    {"darkGreen", 0, 128, 0},
    {"white", 255, 255, 255},
    {"black", 0, 0, 0},
});

template <typename Value>
void AppendProperty(String& xml, std::string_view name, const Value& value) {
  Append(xml, "<w:", name, " w:val=\"", value, "\"/>");
}

/// Empty for text on the line.
std::string_view ScriptOf(const TextState& state) {
  if ((state.styleFlags & text_style::kSubscript) != 0) return "subscript";
  return (state.styleFlags & text_style::kSuperscript) != 0 ? "superscript" : "";
}

void AppendFace(String& xml, const Run& run) {
  const String name = Concat(XmlAttribute{run.font.name});
  // Readers draw each script in the face of its own attribute: Hangul and CJK in that of
  // w:eastAsia, which would otherwise be the document's default.
  Append(xml, "<w:rFonts w:ascii=\"", name, "\" w:hAnsi=\"", name, "\" w:eastAsia=\"", name,
         "\" w:cs=\"", name, "\"/>");
  if (run.font.style.bold) xml += "<w:b/><w:bCs/>";
  if (run.font.style.italic) xml += "<w:i/><w:iCs/>";
  if (run.decoration.strike == RunLine::Single) xml += "<w:strike/>";
  if (run.decoration.strike == RunLine::Double) xml += "<w:dstrike/>";
}

void AppendMetrics(String& xml, const Run& run) {
  if (run.spacing != 0) AppendProperty(xml, "spacing", run.spacing);
  if (const float scale = run.state.horizontalScale; std::abs(scale - 100) > 0.5F) {
    AppendProperty(xml, "w", std::clamp(Round(scale), 1, kMaxScalePercent));
  }
  // A script is raised or lowered by its vertical alignment. A reader that also finds a position
  // takes that one instead, at the run's full size, and sets the script on the baseline.
  const bool isScript = !ScriptOf(run.state).empty();
  if (run.baseline != 0 && !isScript) AppendProperty(xml, "position", run.baseline);
  // Raised and lowered text is small already, and Word will make it smaller.
  xml += DocxSize(isScript ? std::min(Round(run.size / double{kScriptScale}), kMaxHalfPoints)
                           : run.size);
}

void AppendMarks(String& xml, const Run& run) {
  if (run.highlight) AppendProperty(xml, "highlight", NearestHighlightColor(*run.highlight));
  if (run.decoration.underline == RunLine::Single) AppendProperty(xml, "u", "single");
  if (run.decoration.underline == RunLine::Double) AppendProperty(xml, "u", "double");
  if (const auto script = ScriptOf(run.state); !script.empty()) {
    AppendProperty(xml, "vertAlign", script);
  }
  if (run.rightToLeft) xml += "<w:rtl/>";
}

}  // namespace

String DocxSize(int32_t halfPoints) {
  return Concat("<w:sz w:val=\"", halfPoints, "\"/><w:szCs w:val=\"", halfPoints, "\"/>");
}

String DocxFillerRun(int32_t halfPoints, std::string_view content) {
  return Concat("<w:r><w:rPr>", kFillerFonts, DocxSize(halfPoints), "</w:rPr>", content, "</w:r>");
}

std::string_view NearestHighlightColor(ColorRef color) {
  const auto channel = [color](int shift) { return static_cast<int32_t>(color >> shift & 0xFF); };
  // Squares weigh the channel that is farthest off, so that a yellow does not become a grey of
  // like brightness; the weights follow the eye, which tells greens apart best and reds least.
  const auto distance = [&](const HighlightColor& known) {
    const auto square = [](int32_t value) { return value * value; };
    return square(channel(0) - known.red) * kRedWeight +
           square(channel(8) - known.green) * kGreenWeight +
           square(channel(16) - known.blue) * kBlueWeight;
  };
  return std::ranges::min_element(kHighlightColors, {}, distance)->name;
}

HRESULT DocxRunWriter::WriteRun(const Run& run) {
  if (run.opensLink) {
    Append(markup_, "<w:hyperlink r:id=\"rId", links_[run.link].relIdSuffix, R"(" w:history="1">)");
  }
  if (!run.text.empty()) RETURN_IF_FAILED(WriteDocxRun(run));
  if (run.closesLink) markup_ += "</w:hyperlink>";
  return S_OK;
}

// The properties stand in the order that the schema demands.
HRESULT DocxRunWriter::WriteDocxRun(const Run& run) {
  std::optional<ColorRef> color;
  if (!run.unpainted) RETURN_IF_FAILED(GetCharColor(run.pageText, run.glyph, color));

  markup_ += "<w:r><w:rPr>";
  AppendFace(markup_, run);
  if (color) AppendProperty(markup_, "color", ColorRefToHex(*color));
  AppendMetrics(markup_, run);
  AppendMarks(markup_, run);
  if (!color) markup_ += kUnpainted;
  markup_ += "</w:rPr>";
  WriteText(run);
  markup_ += "</w:r>";
  return S_OK;
}

void DocxRunWriter::WriteText(const Run& run) {
  auto record = run.tabs.begin();
  for (size_t start = 0; start < run.text.size();) {
    const size_t end = std::min(run.text.find(u'\t', start), run.text.size());
    if (end > start)
      Append(markup_, "<w:t>", XmlText{run.text.substr(start, end - start)}, "</w:t>");
    if (record != run.tabs.end() && record->textPos == end) {
      tabs_.push_back({markup_.size(), record->textEndX, record->stop});
      ++record;
    }
    if (end < run.text.size()) markup_ += kTab;
    start = end + 1;
  }
}

void DocxRunWriter::WriteWrapBreak(uint32_t count) {
  for (uint32_t i = 0; i < count; ++i) {
    markup_ += R"(<w:r><w:br w:type="textWrapping" w:clear="all"/></w:r>)";
  }
}

void DocxRunWriter::WriteSpaceRun(int32_t size) { markup_ += DocxFillerRun(size, "<w:t> </w:t>"); }

String DocxRunWriter::Finish() {
  std::ranges::sort(tabStops);
  tabStops.erase(std::unique(tabStops.begin(), tabStops.end()), tabStops.end());
  if (tabs_.empty()) return std::move(markup_);

  String runs;
  size_t copied = 0;
  for (const TabRecord& tab : tabs_) {
    runs.append(markup_, copied, tab.textPos - copied);
    copied = tab.textPos;
    for (const int32_t stop : tabStops) {
      if (tab.textEndX < stop && stop < tab.stop) runs += kTab;
    }
  }
  runs.append(markup_, copied);
  return runs;
}

}  // namespace foliant
