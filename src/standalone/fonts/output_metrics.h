#pragma once

// How wide text comes out in the output. An office application draws a family in the face that the
// system's font configuration gives for it, and draws a character that the face lacks in another
// face that has it; the text here is measured in those faces.

#include <optional>
#include <string>
#include <string_view>

#include "host/content_services.h"
#include "standalone/pdf/engine.h"

namespace foliant::standalone {

struct TextExtent {
  double width = 0;
  double height = 0;
};

/// The faces rebuilt from a document's programs, which the output measures its text in where it may
/// carry them. Text in such a face is measured there, and no face of this system is looked for.
/// Each registers itself while it lives.
class CarriedFaces {
 public:
  CarriedFaces(const CarriedFaces&) = delete;
  CarriedFaces& operator=(const CarriedFaces&) = delete;

  /// In ems; empty where no carried face goes by `name`, or the face lacks a character of `text`.
  /// A face in the style asked for comes first, else one of the name in another style.
  virtual std::optional<TextExtent> MeasureCarried(std::string_view name, bool bold, bool italic,
                                                   std::u32string_view text) = 0;

 protected:
  CarriedFaces();
  ~CarriedFaces();
};

/// In ems, for the font that the output calls `family`: in a carried face of that name, else in the
/// face that this system draws the family in.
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
