#include "standalone/pdf/glyph_outline.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H

#include <cmath>
#include <optional>
#include <utility>

namespace foliant::standalone {
namespace {

/// In font units, as the program stores them.
constexpr FT_Int32 kUnscaled = FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_IGNORE_TRANSFORM;
/// The engine's widths of a face that stands in for another are in thousandths of the em.
constexpr float kWidthUnits = 1000;
/// How the engine makes up an italic face: a slant of 20°, as its tangent.
constexpr float kMadeUpSlant = 0.36397F;
/// How far the engine thickens the strokes of a made-up bold face, in ems.
constexpr float kMadeUpBoldness = 0.02F;

/// The path being built, and the matrix from font units to its space.
struct Walk {
  fz_path* path;
  fz_matrix toSpace;
};

fz_point Place(const FT_Vector& point, const Walk& walk) {
  return fz_transform_point_xy(static_cast<float>(point.x), static_cast<float>(point.y),
                               walk.toSpace);
}

// What FreeType calls on its walk of the outline. An engine call that raises leaves the walk by
// its long jump, as the engine's own walk does.

int MoveTo(const FT_Vector* to, void* user) {
  const Walk& walk = *static_cast<const Walk*>(user);
  const fz_point point = Place(*to, walk);
  fz_moveto(Engine(), walk.path, point.x, point.y);
  return 0;
}

int LineTo(const FT_Vector* to, void* user) {
  const Walk& walk = *static_cast<const Walk*>(user);
  const fz_point point = Place(*to, walk);
  fz_lineto(Engine(), walk.path, point.x, point.y);
  return 0;
}

int QuadTo(const FT_Vector* control, const FT_Vector* to, void* user) {
  const Walk& walk = *static_cast<const Walk*>(user);
  const fz_point c = Place(*control, walk);
  const fz_point point = Place(*to, walk);
  fz_quadto(Engine(), walk.path, c.x, c.y, point.x, point.y);
  return 0;
}

int CurveTo(const FT_Vector* first, const FT_Vector* second, const FT_Vector* to, void* user) {
  const Walk& walk = *static_cast<const Walk*>(user);
  const fz_point c1 = Place(*first, walk);
  const fz_point c2 = Place(*second, walk);
  const fz_point point = Place(*to, walk);
  fz_curveto(Engine(), walk.path, c1.x, c1.y, c2.x, c2.y, point.x, point.y);
  return 0;
}

constexpr FT_Outline_Funcs kOutlineWalker{MoveTo, LineTo, QuadTo, CurveTo, 0, 0};

/// The advance of `glyph` in the program's own units, and the units of its em; empty where the
/// program tells none.
std::optional<std::pair<float, float>> OwnUnits(FT_Face face, int glyph) {
  FT_Fixed advance = 0;
  if (face->units_per_EM == 0 ||
      FT_Get_Advance(face, static_cast<FT_UInt>(glyph), kUnscaled, &advance) != 0) {
    return std::nullopt;
  }
  return std::pair(static_cast<float>(advance), static_cast<float>(face->units_per_EM));
}

float OwnAdvance(FT_Face face, int glyph) {
  const auto units = OwnUnits(face, glyph);
  return units ? units->first * kWidthUnits / units->second : 0;
}

/// A face that stands in for a font that the PDF does not embed is stretched to the widths that
/// the PDF gives, as the engine draws it.
fz_matrix Stretched(const fz_font& font, FT_Face face, int glyph, fz_matrix transform) {
  if (!font.flags.ft_stretch || !font.width_table) return transform;
  const float own = OwnAdvance(face, glyph);
  const float given = glyph < font.width_count ? font.width_table[glyph] : font.width_default;
  return own > 0 && given > 0 ? fz_pre_scale(transform, given / own, 1) : transform;
}

}  // namespace

float ProgramAdvance(const fz_font& font, int glyph) {
  auto* face = static_cast<FT_Face>(font.ft_face);
  return face && glyph >= 0 ? OwnAdvance(face, glyph) : 0;
}

std::optional<float> ProgramAdvanceInEms(const fz_font& font, int glyph) {
  auto* face = static_cast<FT_Face>(font.ft_face);
  const auto units = face && glyph >= 0 ? OwnUnits(face, glyph) : std::nullopt;
  if (!units) return std::nullopt;
  return units->first / units->second;
}

PathRef UnhintedOutline(fz_font& font, int glyph, const fz_matrix& transform) {
  auto* face = static_cast<FT_Face>(font.ft_face);
  if (!face || glyph < 0) return {};
  // A tricky program builds its glyphs from parts that only its hinting puts in place.
  if (FT_IS_TRICKY(face)) return PathRef(Call(fz_outline_glyph, &font, glyph, transform));
  if (face->units_per_EM == 0) return {};
  fz_matrix local = Stretched(font, face, glyph, transform);
  if (font.flags.fake_italic) local = fz_pre_shear(local, kMadeUpSlant, 0);
  if (FT_Load_Glyph(face, static_cast<FT_UInt>(glyph), kUnscaled) != 0 ||
      face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
    return {};
  }
  FT_Outline& outline = face->glyph->outline;
  if (font.flags.fake_bold) {
    const auto boldness = std::lround(kMadeUpBoldness * face->units_per_EM);
    FT_Outline_Embolden(&outline, boldness);
    FT_Outline_Translate(&outline, -boldness / 2, -boldness / 2);
  }
  const float perUnit = 1.0F / face->units_per_EM;
  const PathRef path(Call(fz_new_path));
  Walk walk{path.Get(), fz_concat(fz_scale(perUnit, perUnit), local)};
  RunInEngine([&] {
    // As in the engine's own outlines, the path starts at the glyph's origin: a glyph without
    // contours is a point there.
    fz_moveto(Engine(), walk.path, walk.toSpace.e, walk.toSpace.f);
    FT_Outline_Decompose(&outline, &kOutlineWalker, &walk);
    fz_closepath(Engine(), walk.path);
  });
  return path;
}

}  // namespace foliant::standalone
