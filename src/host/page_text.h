#pragma once

// The text of a page: blocks of paragraphs of lines of characters, in reading order. Matrices hold
// rotation and translation only, so every length is in points.

#include "geometry/matrix.h"
#include "host/graphic_state.h"
#include "host/quad_list.h"

namespace foliant {

/// One UTF-16 unit of the text, placed in the space of its line.
struct GlyphInfo {
  uint32_t hostLine = 0;
  uint32_t textStateIndex = 0;
  uint32_t graphicStateIndex = 0;
  uint32_t order = 0;  ///< Rises along the line from left to right.
  float x = 0;
  float width = 0;    ///< What the output font will advance by.
  float advance = 0;  ///< The distance to the next character.
};

/// The bits of TextState::styleFlags. A double line has the bit of the single one too.
namespace text_style {
inline constexpr uint32_t kSubscript = 0x4;
inline constexpr uint32_t kSuperscript = 0x8;
inline constexpr uint32_t kUnderline = 0x10;
inline constexpr uint32_t kDoubleUnderline = 0x30;
inline constexpr uint32_t kStrike = 0x100;
inline constexpr uint32_t kDoubleStrike = 0x300;
}  // namespace text_style

struct TextState {
  ResourceId fontId = 0;
  float size = 0;
  float ascent = 0;
  float descent = 0;            ///< Negative below the baseline.
  float horizontalScale = 100;  ///< In percent.
  float rise = 0;               ///< Above the line's baseline.
  float slant = 0;              ///< Only tells runs apart.
  uint32_t styleFlags = 0;
};

struct TextGraphicState {
  static constexpr uint32_t kFilled = 0x1;
  static constexpr uint32_t kStroked = 0x2;

  uint32_t fillColorId = 0;
  uint32_t strokeColorId = 0;
  uint32_t flags = 0;  ///< Text with neither bit is not painted.
  float lineWidth = 0;
};

struct HostLineInfo {
  Matrix matrix;  ///< From the line's space, whose origin is on the baseline, to user space.
  RectF lineBox;  ///< In the line's space, normalised.
  uint32_t firstChar = 0;
  uint32_t charCount = 0;
  uint32_t groupKey = 0;  ///< Lines that share it follow each other at a pitch worth keeping.
};

enum class Alignment : int32_t { Left, Centre, Right, Justified, JustifiedToEnd };

struct HostParagraphInfo {
  uint32_t firstLine = 0;  ///< Among the lines of the page text.
  uint32_t lineCount = 0;
  Alignment align = Alignment::Left;
  RectF box;  ///< In the block's space, normalised.
};

struct ITextBlock : IUnknown {
  virtual HRESULT GetParagraphCount(uint32_t* count) = 0;                          // 3
  virtual HRESULT GetParagraph(uint32_t index, HostParagraphInfo* paragraph) = 0;  // 4
  /// In the block's space, normalised.
  virtual HRESULT GetBox(RectF* box) = 0;  // 5
  /// From the block's space to user space.
  virtual HRESULT GetMatrix(Matrix* matrix) = 0;  // 6
};

struct IPageText : IUnknown {
  /// The bit of GetCharFlags for a character that is read from right to left.
  static constexpr uint32_t kRightToLeft = 0x800;
  /// The bit of GetCharFlags for a character that stands upright in a vertical line, which runs
  /// down the line's x axis; the characters of the line that lack it are turned with it, as Latin
  /// words in vertical writing are.
  static constexpr uint32_t kVertical = 0x1000;

  virtual HRESULT GetCharCount(uint32_t* count) = 0;                // 3
  virtual HRESULT GetCharCode(uint32_t index, char16_t* code) = 0;  // 4
  UNUSED_SLOTS(5, 5);
  virtual HRESULT GetGlyphCount(uint32_t* count) = 0;  // 10
  UNUSED_SLOTS(11, 1);
  virtual HRESULT GetCharFlags(uint32_t index, uint32_t* flags) = 0;  // 12
  UNUSED_SLOTS(13, 2);
  virtual HRESULT GetGlyph(uint32_t index, GlyphInfo* glyph) = 0;                  // 15
  virtual HRESULT GetTextState(uint32_t index, TextState* state) = 0;              // 16
  virtual HRESULT GetGraphicState(uint32_t index, TextGraphicState* state) = 0;    // 17
  virtual HRESULT GetColor(uint32_t id, IHostColor** color, double* opacity) = 0;  // 18
  UNUSED_SLOTS(19, 5);
  virtual HRESULT GetLineCounts(uint32_t* lines) = 0;                // 24
  virtual HRESULT GetLine(uint32_t index, HostLineInfo* line) = 0;   // 25
  virtual HRESULT GetBlockCount(uint32_t* count) = 0;                // 26
  virtual HRESULT GetBlock(uint32_t index, ITextBlock** block) = 0;  // 27
  UNUSED_SLOTS(28, 3);
  /// Appends a quad for each line that the characters touch, and gives their bounds; in user space.
  virtual HRESULT GetRangeBox(uint32_t firstChar, uint32_t count, IQuadList* quads,
                              RectF* bounds) = 0;  // 31
};

/// How the host extracts text.
struct ITextParams : IUnknown {
  /// What ICoreLib::CreateTextParams is asked for.
  static constexpr uint32_t kVersion = 2;
  /// Blocks, paragraphs and the lines that underline or strike text.
  static constexpr uint32_t kForLayout = 800;
  /// The character indices that a text selection refers to.
  static constexpr uint32_t kForSelection = 256;

  UNUSED_SLOTS(3, 2);
  virtual HRESULT SetFlags(uint32_t flags) = 0;  // 5
  UNUSED_SLOTS(6, 5);
  virtual HRESULT SetMode(uint32_t mode) = 0;  // 11
};

}  // namespace foliant
