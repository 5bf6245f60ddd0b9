#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/unicode.h"
#include "standalone/text/text_model.h"

namespace foliant::standalone {

/// Glyphs of a font in which every letter is half an em wide, and a space a quarter.
struct SyntheticPage {
  struct Style {
    double size = 10;
    double tracking = 0;  ///< Added after each glyph, in points.
    bool drawsSpaces = false;
    bool invisible = false;
    Matrix turn;  ///< Applied to the whole text.
  };

  SyntheticPage() { input.fonts.push_back({.id = 7}); }

  /// Paints `text` as one item, a glyph for each character. Returns the x at which it ends.
  double Write(double x, double y, std::u32string_view text, const Style& style) {
    const auto item = static_cast<uint32_t>(input.items.size());
    input.items.push_back({{item}, {.filled = !style.invisible}});
    for (const char32_t code : text) {
      const float advance = code == U' ' ? 0.25F : 0.5F;
      const Matrix matrix = Matrix{style.size, 0, 0, style.size, x, y}.Concat(style.turn);
      if (code != U' ' || style.drawsSpaces) {
        input.glyphs.push_back(
            {.text = {code}, .matrix = matrix, .advance = advance, .item = item});
      }
      x += advance * style.size + style.tracking;
    }
    return x;
  }

  double Write(double x, double y, std::u32string_view text) { return Write(x, y, text, {}); }

  /// Lines from `y` downward.
  void WriteLines(double x, double y, const std::vector<std::u32string_view>& lines,
                  double pitch = 12) {
    for (const std::u32string_view line : lines) {
      Write(x, y, line);
      y -= pitch;
    }
  }

  void Rule(PointD from, PointD to, IndexPath path = {}) {
    input.rules.push_back({.from = from, .to = to, .thickness = 0.5F, .path = std::move(path)});
  }

  GlyphInput input;
};

/// A space that is far wider than its font makes it is given as a tab.
inline std::string LineText(const TextModel& model, uint32_t index) {
  const HostLineInfo& line = model.lines[index];
  std::u16string text;
  for (const auto& c : std::span(model.characters).subspan(line.firstChar, line.charCount)) {
    text += c.glyph.advance > c.glyph.width + 10 ? u'\t' : c.code;
  }
  return platform::ToUtf8(text);
}

/// Blocks in brackets, with "|" between paragraphs and "/" between lines.
inline std::string Outline(const SyntheticPage& page) {
  const TextModel model = GroupText(page.input);
  std::string outline;
  for (const TextModel::Block& block : model.blocks) {
    char separator = '[';
    for (const HostParagraphInfo& paragraph : block.paragraphs) {
      for (uint32_t i = 0; i < paragraph.lineCount; ++i) {
        outline += separator + LineText(model, paragraph.firstLine + i);
        separator = i + 1 < paragraph.lineCount ? '/' : '|';
      }
    }
    outline += ']';
  }
  return outline;
}

}  // namespace foliant::standalone
