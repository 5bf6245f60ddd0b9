#pragma once

// How wide text comes out in the output. An office application draws a family in the face that the
// system's font configuration gives for it, and draws a character that the face lacks in another
// face that has it; the text here is measured in those faces.

#include <string>
#include <string_view>

#include "host/content_services.h"
#include "standalone/pdf/engine.h"

namespace foliant::standalone {

struct TextExtent {
  double width = 0;
  double height = 0;
};

/// In ems, for the font that the output calls `family`.
TextExtent MeasureText(std::u16string_view family, bool bold, bool italic,
                       std::u16string_view text);

/// The ascent and descent of `font`, in thousandths of the em, without a line gap.
FontMetrics AscentAndDescent(fz_font* font);

/// The ascent, descent and line gap of the font that the output calls `family`, in thousandths of
/// the em, as its hhea or OS/2 table gives them; the office application spaces lines by these.
FontMetrics FamilyMetrics(std::string_view family, bool bold, bool italic);

/// What `text` advances by in the font that the output calls `family`, in ems.
float FamilyAdvance(std::string_view family, bool bold, bool italic, std::u32string_view text);

/// Whether this process has read the system's font configuration to look for a face.
bool HasSearchedForFaces();

}  // namespace foliant::standalone
