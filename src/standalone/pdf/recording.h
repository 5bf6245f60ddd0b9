#pragma once

// What one content stream draws, kept so that it is interpreted only once.
//
// Everything in a recording lies in one space, that of the page or appearance: each use of a form
// is recorded by itself, in place. An item carries all the clips that act on it, those from outside
// its form too, so it can be drawn without looking at any other item.

#include <deque>
#include <functional>
#include <vector>

#include "host/content.h"
#include "standalone/pdf/engine.h"
#include "standalone/text/glyph_input.h"

namespace foliant::standalone {

struct Clip;
struct Content;

/// One call that the engine made to a device, ready to be made to another. Throws EngineError.
using DeviceCall = std::function<void(fz_device*)>;

struct Paint {
  /// For a pattern, one of its colours.
  ColorRef color = 0;
  float alpha = 1;
  bool pattern = false;
};

struct RecordedGlyph {
  /// Its `font` is the id in the font catalog; `item` and `outputAdvance` are not set.
  InputGlyph input;
  int index = 0;       ///< In the font program.
  fz_matrix matrix{};  ///< From the space of the font program's outlines.
  /// False where an ActualText says that the glyph stands for nothing: under an empty one, and
  /// after the first glyph, which takes the blank, under one of spaces. Such a glyph is drawn only.
  bool isText = true;
};

struct Item {
  ItemKind kind = ItemKind::Path;
  /// Normalised, and cut to the bounds of the clips.
  RectD bounds;
  Matrix matrix;
  /// The innermost clip, or null.
  const Clip* clip = nullptr;

  uint32_t paintFlags = 0;
  Paint fill;
  Paint stroke;
  StrokeRef pen;
  BlendMode blendMode = BlendMode::Normal;
  bool softMasked = false;

  PathRef path;
  std::vector<RecordedGlyph> glyphs;
  ImageRef image;
  ResourceId imageId = kNoResource;
  const Content* form = nullptr;

  /// Draws the item; for a form, opens its mask and its group.
  std::vector<DeviceCall> calls;
};

struct Clip {
  /// A path or a text, whose calls push the clip. Its own `clip` is the next one outward, and its
  /// bounds are what the whole chain leaves.
  Item shape;
  size_t depth = 1;
};

struct Content {
  std::vector<Item> items;
  RectD bounds;
  /// The place in Recording::contents.
  uint32_t index = 0;
  /// For a form, closes what the calls of its item have opened.
  std::vector<DeviceCall> closingCalls;
};

/// Items point into it, so it stays where it was made.
struct Recording {
  Recording() = default;
  Recording(const Recording&) = delete;
  Recording& operator=(const Recording&) = delete;

  const Content& Root() const { return contents.front(); }

  /// The root, then the forms.
  std::deque<Content> contents{1};
  std::deque<Clip> clips;
  /// The form id of a content is this plus its index.
  ResourceId firstFormId = kNoResource;
};

}  // namespace foliant::standalone
