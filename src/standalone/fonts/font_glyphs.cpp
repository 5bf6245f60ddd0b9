#include "standalone/fonts/font_glyphs.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_CID_H

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>

#include "platform/unicode.h"
#include "standalone/fonts/font_names.h"
#include "standalone/fonts/joining_forms.h"
#include "standalone/pdf/glyph_names.h"
#include "standalone/pdf/glyph_outline.h"
#include "standalone/text/characters.h"

namespace foliant::standalone {
namespace {

constexpr uint32_t kTrueTypeVersion = 0x00010000;
constexpr uint32_t kOpenTypeVersion = 0x4F54544F;  // "OTTO"
constexpr uint32_t kAppleVersion = 0x74727565;     // "true"
/// The licence bits: a document may carry the font for editing, for preview and print only, or
/// not at all. With none of them set, the font may even be installed.
constexpr uint16_t kRestrictedLicence = 0x0002;
constexpr uint16_t kPreviewAndPrint = 0x0004;
constexpr uint16_t kEditable = 0x0008;
/// A document may carry the font's bitmaps only, and what is embedded here are outlines.
constexpr uint16_t kBitmapsOnly = 0x0200;
constexpr size_t kDirectoryStart = 12;
constexpr size_t kTableRecordSize = 16;
constexpr uint32_t kOs2Tag = 0x4F532F32;  // "OS/2"
constexpr size_t kRightsOffset = 8;
/// Codes of a font whose glyphs are numbered as its characters, as CID fonts mostly have it.
constexpr int kMostCharacterIds = 0x10000;
/// Maps that build on maps, as far as their codes are looked for.
constexpr int kDeepestMap = 8;
/// A program numbers its glyphs in 16 bits, and needs two of them besides: .notdef and the space.
constexpr size_t kMostCharacters = 0xFFFF - 2;
/// In program units: how far a quadratic piece may stray from the cubic curve it replaces.
constexpr double kCurveTolerance = 0.25;
/// The longest p3 − 3·p2 + 3·p1 − p0 of a cubic piece that one quadratic piece replaces within
/// kCurveTolerance: 36/√3 of it, and √27 for the tolerance of a quarter unit.
constexpr double kLongestCubicTerm = kCurveTolerance * 36 / 1.7320508075688772;
constexpr int kDeepestSplit = 8;
/// A glyph counts its points in 16 bits.
constexpr size_t kMostPoints = std::numeric_limits<uint16_t>::max();

struct Point {
  double x = 0;
  double y = 0;
};

Point Mid(Point a, Point b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

uint32_t ReadNumber(std::span<const uint8_t> bytes, size_t at, size_t size) {
  uint32_t value = 0;
  for (size_t k = 0; k < size && at + k < bytes.size(); ++k) value = value << 8 | bytes[at + k];
  return value;
}

/// The characters that a code stands for, found as the glyph reader finds them; a name in
/// /Differences may spell a ligature.
std::u32string TextOf(const pdf_font_desc& font, int id,
                      const std::unordered_map<int, std::u32string>& spelled) {
  std::array<int, PDF_MRANGE_CAP> units{};
  const int count = font.to_unicode ? pdf_lookup_cmap_full(font.to_unicode, id, units.data()) : 0;
  if (count == 0 || (count == 1 && units[0] == 0)) {
    if (const auto ligature = spelled.find(id); ligature != spelled.end()) return ligature->second;
    const bool listed = font.cid_to_ucs && static_cast<size_t>(id) < font.cid_to_ucs_len;
    const int character = listed ? font.cid_to_ucs[id] : 0;
    return character > 0 ? std::u32string(1, static_cast<char32_t>(character)) : std::u32string();
  }
  std::u32string text;
  for (const int unit : std::span(units.data(), static_cast<size_t>(count)))
    AppendUnit(text, static_cast<char32_t>(std::max(unit, 0)));
  return text;
}

/// The one character that a code stands for, 0 for none or several; `text` is TextOf's.
char32_t CharacterOf(const pdf_font_desc& font, int id, bool simple,
                     const std::unordered_map<int, char32_t>& standIns, std::u32string_view text) {
  if (const auto standIn = standIns.find(id); standIn != standIns.end()) return standIn->second;
  if (text.size() > 1) return 0;
  const char32_t character = text.empty() ? 0 : text.front();
  const char32_t symbol = SymbolCharacter(
      font, character, simple ? std::optional(static_cast<uint32_t>(id)) : std::nullopt);
  return symbol != 0 ? symbol : character;
}

/// What the output writes for a code that stands for several characters, where a program of ours
/// must shape them into its one glyph; empty where it writes one character, only blanks, or what
/// tells no character. Letters that join are left to the forms that the pages draw.
std::u32string LigatureText(std::u32string_view text) {
  std::u32string written = CleanText(text);
  const auto isBlank = [](char32_t character) { return character == U' '; };
  const bool shapes = written.size() > 1 && !std::ranges::all_of(written, isBlank) &&
                      std::ranges::all_of(written, IsUsable) &&
                      !std::ranges::any_of(written, TakesForms);
  return shapes ? written : std::u32string();
}

bool ShowsNothing(GlyphSource& source) {
  if (!source.showsNothing) source.showsNothing = DrawsNothing(source);
  return *source.showsNothing;
}

/// The range of codes that /Widths covers; every code where a font has no /Widths.
struct WidthRange {
  explicit WidthRange(pdf_obj* dictionary) {
    if (!Call(pdf_is_array, Lookup(dictionary, "Widths"))) return;
    first = Call(pdf_to_int, Lookup(dictionary, "FirstChar"));
    last = Call(pdf_to_int, Lookup(dictionary, "LastChar"));
  }
  bool Covers(int code) const { return code >= first && code <= last; }

  int first = 0;
  int last = std::numeric_limits<int>::max();
};

/// The ids from 0 to `ids` that the font's /ToUnicode map and the maps that it builds on name, or
/// that the engine's table of characters holds, as runs from the first to the last, unsorted.
std::vector<std::pair<int, int>> MappedRanges(const pdf_font_desc& font, int ids) {
  std::vector<std::pair<int, int>> runs;
  const auto add = [&](int64_t first, int64_t last) {
    if (first < ids && last >= 0 && first <= last)
      runs.emplace_back(static_cast<int>(std::max<int64_t>(first, 0)),
                        static_cast<int>(std::min<int64_t>(last, ids - 1)));
  };
  int depth = 0;
  for (const pdf_cmap* map = font.to_unicode; map && depth < kDeepestMap;
       map = map->usecmap, ++depth) {
    for (const pdf_range& range : std::span(map->ranges, static_cast<size_t>(map->rlen)))
      add(range.low, range.high);
    for (const pdf_xrange& range : std::span(map->xranges, static_cast<size_t>(map->xlen)))
      add(range.low, range.high);
    for (const pdf_mrange& range : std::span(map->mranges, static_cast<size_t>(map->mlen)))
      add(range.low, range.low);
  }
  if (font.cid_to_ucs) add(0, static_cast<int64_t>(font.cid_to_ucs_len) - 1);
  return runs;
}

/// The ids from 0 to `ids` that the /W array of a composite font gives widths of its own, as runs
/// from the first to the last: the codes that its text can show.
std::vector<std::pair<int, int>> ListedWidths(pdf_obj* dictionary, int ids) {
  std::vector<std::pair<int, int>> runs;
  pdf_obj* widths = Lookup(Call(pdf_array_get, Lookup(dictionary, "DescendantFonts"), 0), "W");
  const int count = Call(pdf_array_len, widths);
  for (int i = 0; i + 1 < count;) {
    const int first = Call(pdf_to_int, Call(pdf_array_get, widths, i));
    pdf_obj* next = Call(pdf_array_get, widths, i + 1);
    // Either "first [w1 w2 ...]" or "first last w".
    const bool listed = Call(pdf_is_array, next);
    const int last = listed ? first + Call(pdf_array_len, next) - 1 : Call(pdf_to_int, next);
    i += listed ? 2 : 3;
    if (first >= 0 && first < ids && last >= first)
      runs.emplace_back(first, std::min(last, ids - 1));
  }
  return runs;
}

/// The ids from 0 to `ids` that have glyphs in the font's program, for a composite font whose
/// ids the program numbers its glyphs by: those that a program keyed by ids lists, else every
/// glyph's number. `keyedOnly` leaves a program of the second kind out.
std::vector<std::pair<int, int>> ProgramIds(const pdf_font_desc& font, int ids, bool keyedOnly) {
  auto* face = static_cast<FT_Face>(Call(fz_font_ft_face, font.font));
  if (!face || font.cid_to_gid) return {};
  std::vector<std::pair<int, int>> runs;
  for (FT_Long glyph = 1; glyph < face->num_glyphs; ++glyph) {
    FT_UInt id = 0;
    if (FT_Get_CID_From_Glyph_Index(face, static_cast<FT_UInt>(glyph), &id) != 0) {
      // A program keyed by ids tells the ids of its glyphs from the first on.
      if (keyedOnly && runs.empty()) return {};
      if (keyedOnly) continue;
      id = static_cast<FT_UInt>(glyph);
    }
    if (id < static_cast<FT_UInt>(ids)) runs.emplace_back(id, id);
  }
  return runs;
}

/// Runs of ids, sorted and joined where they touch or overlap.
std::vector<std::pair<int, int>> Merged(std::vector<std::pair<int, int>> runs) {
  std::ranges::sort(runs);
  std::vector<std::pair<int, int>> merged;
  for (const auto& [first, last] : runs) {
    if (!merged.empty() && first <= merged.back().second + 1) {
      merged.back().second = std::max(merged.back().second, last);
    } else {
      merged.emplace_back(first, last);
    }
  }
  return merged;
}

/// Within half the range of a coordinate, so that the step from one point to the next fits too.
int16_t ToUnits(double value) {
  constexpr double kLeast = std::numeric_limits<int16_t>::min() / 2;
  constexpr double kMost = std::numeric_limits<int16_t>::max() / 2;
  return static_cast<int16_t>(std::isfinite(value) ? std::clamp(std::round(value), kLeast, kMost)
                                                   : 0);
}

/// Collects the contours of an outline as the engine walks it. One that is only asked whether the
/// outline keeps a contour stops at the first that is sure to stay.
class ContourBuilder {
 public:
  explicit ContourBuilder(bool stopsAtFirstKept = false) : stopsAtFirstKept_(stopsAtFirstKept) {}

  std::vector<Contour> Take() {
    Close(nullptr, this);
    return std::move(contours_);
  }
  bool KeepsAny() {
    Close(nullptr, this);
    return !contours_.empty();
  }

  // What the engine calls on its walk.

  static void MoveTo(fz_context* context, void* builder, float x, float y) {
    Close(context, builder);
    if (Of(builder).kept_) return;
    Of(builder).current_ = {x, y};
    Of(builder).Add(Of(builder).current_, true);
  }

  static void LineTo(fz_context* /*context*/, void* builder, float x, float y) {
    if (Of(builder).kept_) return;
    Of(builder).current_ = {x, y};
    Of(builder).Add({x, y}, true);
  }

  static void QuadTo(fz_context* /*context*/, void* builder, float x1, float y1, float x2,
                     float y2) {
    if (Of(builder).kept_) return;
    Of(builder).Add({x1, y1}, false);
    Of(builder).Add({x2, y2}, true);
    Of(builder).current_ = {x2, y2};
  }

  static void CurveTo(fz_context* /*context*/, void* builder, float x1, float y1, float x2,
                      float y2, float x3, float y3) {
    ContourBuilder& self = Of(builder);
    if (self.kept_) return;
    self.AddCubic(self.current_, {x1, y1}, {x2, y2}, {x3, y3}, 0);
    self.current_ = {x3, y3};
  }

  static void Close(fz_context* /*context*/, void* builder) {
    ContourBuilder& self = Of(builder);
    if (self.kept_) return;
    Contour& open = self.open_;
    if (open.size() > 1 && open.front().x == open.back().x && open.front().y == open.back().y &&
        open.back().onCurve) {
      open.pop_back();
    }
    if (open.size() > 2) self.contours_.push_back(std::move(open));
    open.clear();
    self.kept_ = self.stopsAtFirstKept_ && !self.contours_.empty();
  }

 private:
  /// Closing a contour drops one point at most, and a contour of more than two stays.
  static constexpr size_t kSurelyKept = 4;

  static ContourBuilder& Of(void* builder) { return *static_cast<ContourBuilder*>(builder); }

  void Add(Point point, bool onCurve) {
    const OutlinePoint next{ToUnits(point.x), ToUnits(point.y), onCurve};
    if (!open_.empty() && open_.back().x == next.x && open_.back().y == next.y &&
        open_.back().onCurve && onCurve) {
      return;
    }
    open_.push_back(next);
    if (stopsAtFirstKept_ && open_.size() >= kSurelyKept) {
      contours_.push_back(std::move(open_));
      open_.clear();
      kept_ = true;
    }
  }

  /// One quadratic piece when that is close enough, else the halves of the curve. The piece
  /// strays from the curve by at most √3/36 of the length of p3 − 3·p2 + 3·p1 − p0, which is
  /// compared squared: the test runs for every piece of every curve.
  void AddCubic(Point p0, Point p1, Point p2, Point p3, int depth) {
    if (kept_) return;
    const double dx = p3.x - 3 * p2.x + 3 * p1.x - p0.x;
    const double dy = p3.y - 3 * p2.y + 3 * p1.y - p0.y;
    if (depth >= kDeepestSplit || (dx * dx + dy * dy) <= kLongestCubicTerm * kLongestCubicTerm) {
      const Point control{(3 * (p1.x + p2.x) - p0.x - p3.x) / 4,
                          (3 * (p1.y + p2.y) - p0.y - p3.y) / 4};
      Add(control, false);
      Add(p3, true);
      return;
    }
    const Point a = Mid(p0, p1);
    const Point b = Mid(p1, p2);
    const Point c = Mid(p2, p3);
    const Point ab = Mid(a, b);
    const Point bc = Mid(b, c);
    const Point middle = Mid(ab, bc);
    AddCubic(p0, a, ab, middle, depth + 1);
    AddCubic(middle, bc, c, p3, depth + 1);
  }

  Point current_;
  Contour open_;
  std::vector<Contour> contours_;
  bool stopsAtFirstKept_;
  /// A contour stays, and the walk need go no further.
  bool kept_ = false;
};

constexpr fz_path_walker kContourWalker{.moveto = ContourBuilder::MoveTo,
                                        .lineto = ContourBuilder::LineTo,
                                        .curveto = ContourBuilder::CurveTo,
                                        .closepath = ContourBuilder::Close,
                                        .quadto = ContourBuilder::QuadTo};

/// The most points that ContourBuilder can make of a path, walked as kContourWalker walks it: a
/// cubic curve becomes at most 2^kDeepestSplit quadratic pieces of two points each.
class PointBound {
 public:
  size_t Points() const { return points_; }

  static void Point(fz_context* /*context*/, void* bound, float /*x*/, float /*y*/) {
    Of(bound).points_ += 1;
  }
  static void Quad(fz_context* /*context*/, void* bound, float /*x1*/, float /*y1*/, float /*x2*/,
                   float /*y2*/) {
    Of(bound).points_ += 2;
  }
  static void Cubic(fz_context* /*context*/, void* bound, float /*x1*/, float /*y1*/, float /*x2*/,
                    float /*y2*/, float /*x3*/, float /*y3*/) {
    Of(bound).points_ += size_t{2} << kDeepestSplit;
  }
  static void Close(fz_context* /*context*/, void* /*bound*/) {}

 private:
  static PointBound& Of(void* bound) { return *static_cast<PointBound*>(bound); }

  size_t points_ = 0;
};

constexpr fz_path_walker kBoundWalker{.moveto = PointBound::Point,
                                      .lineto = PointBound::Point,
                                      .curveto = PointBound::Cubic,
                                      .closepath = PointBound::Close,
                                      .quadto = PointBound::Quad};

/// The glyph's outline in program units; null for none.
PathRef ProgramUnitsOutline(const GlyphSource& source) {
  const fz_matrix toUnits = fz_scale(kProgramUnitsPerEm, kProgramUnitsPerEm);
  return UnhintedOutline(*source.font->font, source.glyph, toUnits);
}

/// The licence bits of an OpenType or TrueType program; 0 for other kinds.
uint16_t ProgramRights(std::span<const uint8_t> bytes) {
  const uint32_t version = ReadNumber(bytes, 0, 4);
  if (version != kTrueTypeVersion && version != kOpenTypeVersion && version != kAppleVersion)
    return 0;
  const uint32_t tables = ReadNumber(bytes, 4, 2);
  for (size_t i = 0; i < tables; ++i) {
    const size_t record = kDirectoryStart + i * kTableRecordSize;
    if (record + kTableRecordSize > bytes.size()) break;
    if (ReadNumber(bytes, record, 4) == kOs2Tag) {
      const uint32_t table = ReadNumber(bytes, record + 8, 4);
      return static_cast<uint16_t>(ReadNumber(bytes, size_t{table} + kRightsOffset, 2));
    }
  }
  return 0;
}

/// A producer may give every code of a simple font a width, those that no text shows too, and the
/// program's own encoding may draw a shown code's glyph by such a code. Of the codes that draw one
/// glyph for one character at different widths, those farther from the width that the program
/// gives the glyph than another are fillers that no text shows.
void HideFillerTwins(const pdf_font_desc& font, std::vector<FontCode>& codes) {
  std::map<std::pair<char32_t, int>, int> nearest;
  for (const FontCode& code : codes) {
    if (!code.shown || code.character == 0 || code.glyph <= 0) continue;
    const float own = ProgramAdvance(*font.font, code.glyph);
    if (own <= 0) continue;
    const auto known = nearest.try_emplace({code.character, code.glyph}, code.width).first;
    if (std::abs(static_cast<float>(code.width) - own) <
        std::abs(static_cast<float>(known->second) - own)) {
      known->second = code.width;
    }
  }
  for (FontCode& code : codes) {
    const auto known = nearest.find({code.character, code.glyph});
    if (known != nearest.end() && code.width != known->second) code.shown = false;
  }
}

}  // namespace

bool IsUsable(char32_t character) {
  constexpr char32_t kLastCharacter = 0x10FFFF;
  constexpr char32_t kPlaneEnd = 0xFFFE;  // The last two codes of each plane.
  constexpr char32_t kFirstArabicNoncharacter = 0xFDD0;
  constexpr char32_t kLastArabicNoncharacter = 0xFDEF;
  return character > 0 && character <= kLastCharacter &&
         character != platform::kReplacementCharacter && (character & kPlaneEnd) != kPlaneEnd &&
         (character < kFirstArabicNoncharacter || character > kLastArabicNoncharacter) &&
         !platform::IsSurrogate(character);
}

bool IsBlank(char32_t character) {
  constexpr char32_t kLastControl = 0x9F;
  const auto within = [character](char32_t first, char32_t last) {
    return character >= first && character <= last;
  };
  return character <= U' ' || within(0x7F, kLastControl) || character == 0xA0 ||
         within(0x2000, 0x200F) || within(0x2028, 0x202F) || character == 0x205F ||
         character == 0x3000 || character == 0xFEFF;
}

uint16_t EmbeddingRights(const pdf_font_desc& font, pdf_obj* dictionary) {
  if (!font.font || !font.font->buffer) return 0;
  // Of an OpenType program with cubic outlines the engine keeps the compact font program alone,
  // which has no licence bits: they stay in the file that the PDF embeds.
  pdf_obj* file = Lookup(FontDescriptor(dictionary), "FontFile3");
  if (Call(pdf_name_eq, Lookup(file, "Subtype"), PDF_NAME(OpenType))) {
    uint16_t rights = 0;
    Attempt([&] {
      const BufferRef whole(Call(pdf_load_stream, file));
      rights = ProgramRights(std::span<const uint8_t>(whole.Get()->data, whole.Get()->len));
    });
    return rights;
  }
  return ProgramRights(std::span<const uint8_t>(font.font->buffer->data, font.font->buffer->len));
}

bool MayEmbed(const pdf_font_desc& font, uint16_t rights) {
  if (!font.is_embedded || !font.font || font.font->t3procs) return false;
  if ((rights & kBitmapsOnly) != 0) return false;
  // Older programs may set several of the licence bits, and then the least restrictive rules. The
  // output is a document for editing: a font that may be carried for preview and print only makes
  // readers refuse it, or open the whole document read-only.
  if ((rights & kEditable) != 0) return true;
  return (rights & (kRestrictedLicence | kPreviewAndPrint)) == 0;
}

FontCodes ReadFontCodes(pdf_font_desc& font, pdf_obj* dictionary) {
  FontCodes read{.simple = !Call(pdf_name_eq, Lookup(dictionary, "Subtype"), PDF_NAME(Type0))};
  const WidthRange widths(read.simple ? dictionary : nullptr);
  const std::unordered_map<int, char32_t> standIns = StandInCodes(font, dictionary);
  const std::unordered_map<int, std::u32string> spelled = LigatureCodes(dictionary);
  const int ids = font.cid_to_gid ? static_cast<int>(font.cid_to_gid_len) : kMostCharacterIds;
  // Lookups in the tables of the loaded font, which raise nothing: called as they are, for each
  // code.
  const auto add = [&](int id) {
    const int width = pdf_lookup_hmtx(Engine(), &font, id).w;
    const std::u32string text = TextOf(font, id, spelled);
    const char32_t character = CharacterOf(font, id, read.simple, standIns, text);
    const int glyph = pdf_font_cid_to_gid(Engine(), &font, id);
    const char32_t named = character != 0 && glyph > 0 ? NamedCharacter(font, glyph) : 0;
    std::u32string ligature = standIns.contains(id) ? std::u32string() : LigatureText(text);
    read.codes.push_back({.character = character,
                          .glyph = glyph,
                          .width = width,
                          .shown = width > 0 && widths.Covers(id),
                          .ownGlyph = named == 0 || named == character,
                          .several = !ligature.empty()});
    if (!ligature.empty()) read.ligatures.push_back({read.codes.size() - 1, std::move(ligature)});
  };
  if (read.simple) {
    for (int id = 0; id < ids; ++id) add(id);
    if (font.font) HideFillerTwins(font, read.codes);
    return read;
  }
  // The codes that the maps tell nothing of still draw glyphs: those with widths of their own, or
  // where a font has neither maps nor widths, those that its program has glyphs for. Where the
  // maps leave some of those with widths untold, a program keyed by ids tells which others of
  // the default width it has.
  std::vector<std::pair<int, int>> runs = MappedRanges(font, ids);
  std::vector<std::pair<int, int>> listed = Merged(ListedWidths(dictionary, ids));
  if (runs.empty() && listed.empty()) listed = Merged(ProgramIds(font, ids, false));
  std::ranges::copy(listed, std::back_inserter(runs));
  runs = Merged(std::move(runs));
  const auto isListed = [&](int id) {
    const auto after = std::ranges::upper_bound(listed, std::pair{id, INT_MAX});
    return after != listed.begin() && std::prev(after)->second >= id;
  };
  bool leavesUntold = false;
  const auto addAll = [&] {
    read.codes.clear();
    read.ligatures.clear();
    for (const auto& [first, last] : runs) {
      for (int id = first; id <= last; ++id) {
        add(id);
        const FontCode& code = read.codes.back();
        leavesUntold |= code.glyph > 0 && !IsUsable(code.character) && isListed(id);
      }
    }
  };
  addAll();
  if (!leavesUntold) return read;
  const std::vector<std::pair<int, int>> keyed = ProgramIds(font, ids, true);
  if (keyed.empty()) return read;
  std::ranges::copy(keyed, std::back_inserter(runs));
  runs = Merged(std::move(runs));
  addAll();
  return read;
}

void AddCharacters(pdf_font_desc& font, const FontCodes& codes,
                   std::map<char32_t, GlyphSource>& characters) {
  for (const FontCode& code : codes.codes) {
    if (!IsUsable(code.character)) continue;
    // Glyph 0 is what a program draws for an id that it has no glyph of. A simple font writes 0
    // for the codes that it does not use, but a composite font's code with a width that draws it
    // shows it on the page: its character takes it where no glyph of its own draws it.
    const bool notDefined = code.glyph == 0;
    if (code.glyph < 0 || (notDefined && (codes.simple || !code.shown))) continue;
    const bool ownGlyph = code.ownGlyph && !notDefined;
    const auto known = characters.find(code.character);
    GlyphSource source{&font, code.glyph, static_cast<uint16_t>(std::clamp(code.width, 0, 0xFFFF)),
                       code.shown, ownGlyph};
    // Subsets that number their codes in the order of first use may draw a character's code as
    // a space in one and as a glyph that shows something in another.
    const auto yields = [&](GlyphSource& kept) {
      return code.shown && !notDefined && !IsBlank(code.character) && ShowsNothing(kept) &&
             !ShowsNothing(source);
    };
    if (known != characters.end() && known->second.shown && (known->second.ownGlyph || !ownGlyph) &&
        !yields(known->second)) {
      continue;
    }
    if (known == characters.end() && characters.size() == kMostCharacters) continue;
    // A subset keeps glyphs that no code shows; a composite font gives 0 to the marks that it sets
    // over other glyphs.
    if (!code.shown && (codes.simple || known != characters.end())) continue;
    characters.insert_or_assign(code.character, std::move(source));
  }
}

void AddLigatures(pdf_font_desc& font, const FontCodes& codes,
                  std::map<std::u32string, GlyphSource>& ligatures) {
  for (const FontLigature& ligature : codes.ligatures) {
    const FontCode& code = codes.codes[ligature.code];
    if (code.glyph <= 0 || !code.shown) continue;
    ligatures.try_emplace(
        ligature.text, GlyphSource{&font, code.glyph,
                                   static_cast<uint16_t>(std::clamp(code.width, 0, 0xFFFF)), true});
  }
}

std::vector<std::pair<int, uint16_t>> UntoldGlyphs(const FontCodes& codes) {
  std::vector<std::pair<int, uint16_t>> untold;
  std::unordered_map<int, bool> seen;
  for (const FontCode& code : codes.codes) {
    // A composite font gives 0 to the marks that it sets over other glyphs. The glyph that a
    // program draws for what it lacks counts too, as the page shows it.
    if (code.glyph < 0 || (!code.shown && codes.simple)) continue;
    // A glyph that some code tells a character or a ligature of is theirs.
    if (IsUsable(code.character) || code.several) {
      seen[code.glyph] = true;
    } else {
      seen.try_emplace(code.glyph, false);
    }
  }
  for (const FontCode& code : codes.codes) {
    const auto glyph = seen.find(code.glyph);
    if (glyph == seen.end() || glyph->second || IsUsable(code.character) || code.several) continue;
    untold.emplace_back(code.glyph, static_cast<uint16_t>(std::clamp(code.width, 0, 0xFFFF)));
    glyph->second = true;
  }
  return untold;
}

std::map<int, uint16_t> ShownWidths(const FontCodes& codes) {
  std::map<int, uint16_t> shown;
  for (const FontCode& code : codes.codes) {
    if (code.shown && code.glyph > 0)
      shown.try_emplace(code.glyph, static_cast<uint16_t>(std::min(code.width, 0xFFFF)));
  }
  return shown;
}

bool DrawsNothing(const GlyphSource& source) {
  bool nothing = true;
  Attempt([&] {
    const PathRef path = ProgramUnitsOutline(source);
    if (!path) return;
    PointBound bound;
    Call(fz_walk_path, path.Get(), &kBoundWalker, static_cast<void*>(&bound));
    // Only the whole outline tells whether it has too many points to keep.
    if (bound.Points() > kMostPoints) {
      nothing = OutlineOf(source).contours.empty();
      return;
    }
    ContourBuilder contours(true);
    Call(fz_walk_path, path.Get(), &kContourWalker, static_cast<void*>(&contours));
    nothing = !contours.KeepsAny();
  });
  return nothing;
}

OutlineGlyph OutlineOf(const GlyphSource& source) {
  OutlineGlyph glyph{.advance = source.advance};
  Attempt([&] {
    const PathRef path = ProgramUnitsOutline(source);
    if (!path) return;
    ContourBuilder contours;
    Call(fz_walk_path, path.Get(), &kContourWalker, static_cast<void*>(&contours));
    glyph.contours = contours.Take();
  });
  size_t points = 0;
  for (const Contour& contour : glyph.contours) points += contour.size();
  if (points > kMostPoints) glyph.contours.clear();
  return glyph;
}

}  // namespace foliant::standalone
