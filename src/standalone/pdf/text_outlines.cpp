/*
 * Turns the glyphs of a text item into drawings made of paths. Glyphs of an outline font become
 * path items in one shared recording, while a Type 3 glyph is run through a recording device into
 * a recording of its own. OutlineText chooses between the two glyph by glyph, and gives up the
 * whole item once a Type 3 drawing holds something other than paths.
 */
#include "standalone/pdf/text_outlines.h"

#include <algorithm>

#include "standalone/pdf/engine_geometry.h"
#include "standalone/pdf/glyph_outline.h"
#include "standalone/pdf/recording_device.h"

namespace foliant::standalone {
namespace {

/// In the text item's own space, where its pen has the width that it says.
void AppendOutline(const Item& text, const RecordedGlyph& glyph, fz_font* font, Content& paths) {
  // The new item carries the text's matrix, so that matrix is undone here; applied again on
  // drawing, it puts the glyph back in its place.
  const fz_matrix toItem = ToEngine(ToMatrix(glyph.matrix).Concat(text.matrix.Invert()));
  PathRef outline;
  Attempt([&] { outline = UnhintedOutline(*font, glyph.index, toItem); });
  if (!outline) return;
  const RectD bounds = ToRect(Call(fz_bound_path, outline.Get(), nullptr, ToEngine(text.matrix)));
  // A space has no ink to add, nor does a glyph that lies wholly outside the text's bounds.
  if (bounds.IsEmpty() || !bounds.Overlaps(text.bounds)) return;
  paths.items.push_back({.bounds = bounds,
                         .matrix = text.matrix,
                         .paintFlags = text.paintFlags,
                         .fill = text.fill,
                         .stroke = text.stroke,
                         .pen = text.pen,
                         .path = std::move(outline)});
}

std::shared_ptr<Recording> RecordType3Glyph(const Item& text, const RecordedGlyph& glyph,
                                            fz_font* font) {
  auto drawing = std::make_shared<Recording>();
  // A Type 3 glyph either sets its own colours or is a mere shape, which takes the text's fill
  // colour from the device.
  const bool hasOwnColors = font->t3flags[static_cast<uint8_t>(glyph.index)] & FZ_DEVFLAG_COLOR;
  // The glyph's drawing is run by the engine, not read from content, and shows no text of its own.
  ShownCodes noCodes;
  Recorder recorder(*drawing, text.bounds, noCodes);
  const DeviceRef device =
      MakeRecordingDevice(recorder, hasOwnColors ? std::nullopt : std::optional(text.fill.color));
  Attempt([&] { Call(fz_run_t3_glyph, font, glyph.index, glyph.matrix, device.Get()); });
  recorder.Finish();
  return drawing;
}

}  // namespace

std::optional<TextOutlines> OutlineText(const Item& text, const FontCatalog& fonts) {
  if (text.fill.pattern || text.stroke.pattern || text.softMasked ||
      text.blendMode != BlendMode::Normal) {
    return std::nullopt;
  }
  TextOutlines outlines;
  // Invisible text is a success with nothing to draw, unlike the refusal above.
  if (text.paintFlags == 0) return outlines;
  for (const RecordedGlyph& glyph : text.glyphs) {
    fz_font* font = fonts.Find(glyph.input.font)->font->font;
    if (!font->t3procs) {
      AppendOutline(text, glyph, font, outlines.paths->contents.front());
      continue;
    }
    const auto drawing = RecordType3Glyph(text, glyph, font);
    const std::vector<Item>& items = drawing->Root().items;
    const auto isPath = [](const Item& item) { return item.kind == ItemKind::Path; };
    if (!std::ranges::all_of(items, isPath)) return std::nullopt;
    // Blank glyphs leave no entry, so `drawings` can be shorter than the text.
    if (!items.empty()) outlines.drawings.push_back(drawing);
  }
  return outlines;
}

}  // namespace foliant::standalone
