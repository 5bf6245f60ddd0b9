/*
 * Builds a TrueType font program in memory from outlines keyed by character, plus the glyphs that
 * only shaping reaches. The glyph order settled in `WriteTrueType` is the backbone: .notdef is 0,
 * the mapped characters follow from 1 in ascending order, then forms, ligatures and variants.
 * `Runs` and `AddShapedGlyphs` count that numbering out again for themselves, so a change of order
 * has to be made in all three places. `WriteGlyphs` runs before the other table writers, because
 * it fills the `GlyphSummary` that most of them read. `Assemble` comes last, since it needs the
 * finished bytes of every table for the directory and the checksums.
 */
#include "standalone/fonts/truetype_writer.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <ranges>
#include <set>
#include <string_view>
#include <utility>

#include "standalone/fonts/glyph_substitutions.h"
#include "standalone/fonts/program_bytes.h"
#include "utility/text/utf.h"

namespace foliant::standalone {
namespace {

constexpr uint32_t kVersion1 = 0x00010000;
constexpr uint32_t kHeadMagic = 0x5F0F3CF5;
// The 32-bit sum of the whole file comes to this number once the adjustment in head is filled in.
constexpr uint32_t kChecksumBase = 0xB1B0AFBA;
constexpr uint16_t kBaselineAtZero = 1;
// Tells readers that loca holds 32-bit byte offsets, so it has to agree with what `WriteGlyphs`
// puts there.
constexpr uint16_t kLongOffsets = 1;
constexpr uint16_t kNormalWeight = 400;
constexpr uint16_t kBoldWeight = 700;
constexpr uint16_t kNormalWidth = 5;
constexpr uint16_t kWindows = 3;
constexpr uint16_t kUnicodeBmp = 1;
constexpr uint16_t kUnicodeFull = 10;
constexpr uint16_t kAmericanEnglish = 0x409;
constexpr char32_t kLastBmp = 0xFFFF;
/// A format 4 map must stay below 64 KiB.
constexpr size_t kMostBmpSegments = 8000;
/// A program numbers its glyphs in 16 bits.
constexpr size_t kMostGlyphs = 0xFFFF;

// Glyph point flags.
constexpr uint8_t kOnCurve = 0x01;
constexpr uint8_t kShortX = 0x02;
constexpr uint8_t kShortY = 0x04;
// These two bits change meaning with the short bits: beside a short coordinate they give a
// positive sign, without one they say that the coordinate repeats and no bytes are stored.
constexpr uint8_t kSameOrPositiveX = 0x10;
constexpr uint8_t kSameOrPositiveY = 0x20;

// Style bits of head, and of OS/2.
constexpr uint16_t kMacBold = 0x01;
constexpr uint16_t kMacItalic = 0x02;
constexpr uint16_t kSelectionItalic = 0x01;
constexpr uint16_t kSelectionBold = 0x20;
constexpr uint16_t kSelectionRegular = 0x40;
// Asks readers to space lines by the typographic ascent and descent. The bit has a meaning only
// from version 4 of OS/2 on, which is the version that `Os2Table` writes.
constexpr uint16_t kSelectionTypoMetrics = 0x80;

// A box that starts inside out, so that the first point added sets all four sides. `xMin > xMax`
// therefore means that nothing was added, while a single point already makes a box that is not
// empty.
struct Bounds {
  int16_t xMin = std::numeric_limits<int16_t>::max();
  int16_t yMin = std::numeric_limits<int16_t>::max();
  int16_t xMax = std::numeric_limits<int16_t>::min();
  int16_t yMax = std::numeric_limits<int16_t>::min();

  bool IsEmpty() const { return xMin > xMax; }
  void Add(const OutlinePoint& point) {
    xMin = std::min(xMin, point.x);
    yMin = std::min(yMin, point.y);
    xMax = std::max(xMax, point.x);
    yMax = std::max(yMax, point.y);
  }
  void Add(const Bounds& other) {
    // The sides of an empty box are the extreme values of the type; adding them as points would
    // stretch this box over the whole coordinate range.
    if (other.IsEmpty()) return;
    Add(OutlinePoint{other.xMin, other.yMin});
    Add(OutlinePoint{other.xMax, other.yMax});
  }
  /// Zero for nothing, as the tables want it.
  Bounds OrZero() const { return IsEmpty() ? Bounds{0, 0, 0, 0} : *this; }
};

/// What the tables that follow the glyphs need to know of them.
struct GlyphSummary {
  // This vector and the two after it are indexed by glyph number and grow together, one entry for
  // each glyph.
  std::vector<uint16_t> advances;
  std::vector<int16_t> leftBearings;
  std::vector<int16_t> tops;  ///< Of the outlines; 0 for none.
  Bounds bounds;
  uint16_t mostPoints = 0;
  uint16_t mostContours = 0;
  uint16_t widestAdvance = 0;
  // The three extremes start at the far end of their range and take in only glyphs with an
  // outline; `WriteGlyphs` sets them to 0 when there is none.
  int16_t leastLeftBearing = std::numeric_limits<int16_t>::max();
  int16_t leastRightBearing = std::numeric_limits<int16_t>::max();
  int16_t farthestExtent = std::numeric_limits<int16_t>::min();
  int64_t advanceSum = 0;
};

// `tag` is only a view, so it has to point at text that lasts, such as a literal. `data` is kept
// at its true length, which the directory records; `Assemble` adds the padding.
struct Table {
  std::string_view tag;
  std::string data;
};

/// What a reader needs to search `count` entries of `size` bytes by halves.
void PutSearchFields(Bytes& bytes, uint16_t count, uint16_t size) {
  // Finds the largest power of two that is not above `count`, so `count` has to be at least 1. For
  // 12 entries of 16 bytes the power is 8 and the selector 3, which gives 128, 3 and 64.
  uint16_t power = 1;
  uint16_t selector = 0;
  while (power * 2 <= count) {
    power *= 2;
    ++selector;
  }
  bytes.Put(static_cast<uint16_t>(size * power))
      .Put(selector)
      .Put(static_cast<uint16_t>(size * (count - power)));
}

template <typename Number>
Number Clamped(int64_t value) {
  // Brings a value to the nearest end of the range instead of letting it wrap: 40000 as an int16_t
  // becomes 32767, not a negative number.
  return static_cast<Number>(std::clamp<int64_t>(value, std::numeric_limits<Number>::min(),
                                                 std::numeric_limits<Number>::max()));
}

// Stores one step from the previous point in as few bytes as it can. A step of 5 sets both flags
// and stores 5; a step of -5 sets the short flag alone and also stores 5; a step of -300 sets
// neither and takes two signed bytes; a step of 0 stores nothing.
void PutCoordinate(Bytes& coordinates, uint8_t& flags, int delta, uint8_t shortFlag,
                   uint8_t sameFlag) {
  if (delta == 0) {
    flags |= sameFlag;
  } else if (delta > -256 && delta < 256) {
    flags |= shortFlag | (delta > 0 ? sameFlag : 0);
    coordinates.Put(static_cast<uint8_t>(std::abs(delta)));
  } else {
    coordinates.Put(static_cast<int16_t>(delta));
  }
}

/// A simple glyph without instructions; nothing for one without contours.
std::string GlyphData(const OutlineGlyph& glyph, Bounds& bounds) {
  // With no bytes added, this glyph and the next get the same offset in loca, which is how a
  // reader knows that a glyph such as the space has no outline.
  if (glyph.contours.empty()) return {};
  Bytes data;
  Bytes flags;
  Bytes xs;
  Bytes ys;
  Bytes ends;
  // Carried on from one contour to the next, because the steps form a single chain through the
  // whole glyph; only the first point is measured from the origin.
  OutlinePoint last{0, 0};
  uint16_t count = 0;
  for (const Contour& contour : glyph.contours) {
    for (const OutlinePoint& point : contour) {
      uint8_t flag = point.onCurve ? kOnCurve : 0;
      PutCoordinate(xs, flag, point.x - last.x, kShortX, kSameOrPositiveX);
      PutCoordinate(ys, flag, point.y - last.y, kShortY, kSameOrPositiveY);
      flags.Put(flag);
      bounds.Add(point);
      last = point;
      ++count;
    }
    // Points are numbered through the whole glyph, so contours of 4 and 3 points end at 3 and 6.
    ends.Put(static_cast<uint16_t>(count - 1));
  }
  // The header needs the finished bounds and the ends of all contours, which is why the parts are
  // gathered in buffers of their own and joined only here. Flags are written one for each point,
  // without the format's shorthand for repeats.
  data.Put(static_cast<int16_t>(glyph.contours.size()))
      .Put(bounds.xMin)
      .Put(bounds.yMin)
      .Put(bounds.xMax)
      .Put(bounds.yMax)
      .Append(ends.View())
      .Put(uint16_t{0})  // No instructions.
      .Append(flags.View())
      .Append(xs.View())
      .Append(ys.View());
  data.PadToFour();
  return data.Take();
}

void WriteGlyphs(const std::vector<const OutlineGlyph*>& glyphs, std::vector<Table>& tables,
                 GlyphSummary& summary) {
  Bytes glyf;
  Bytes loca;
  for (const OutlineGlyph* glyph : glyphs) {
    // Taken before the glyph is appended, so the entry is where the glyph starts.
    loca.Put(static_cast<uint32_t>(glyf.Size()));
    Bounds bounds;
    glyf.Append(GlyphData(*glyph, bounds));

    int64_t points = 0;
    for (const Contour& contour : glyph->contours) points += std::ssize(contour);
    summary.mostPoints = std::max(summary.mostPoints, Clamped<uint16_t>(points));
    summary.mostContours =
        std::max(summary.mostContours, Clamped<uint16_t>(std::ssize(glyph->contours)));
    summary.advances.push_back(glyph->advance);
    summary.widestAdvance = std::max(summary.widestAdvance, glyph->advance);
    summary.advanceSum += glyph->advance;
    // A glyph without an outline gets 0 for its bearing and top, so that the vectors keep one
    // entry for each glyph.
    const Bounds shown = bounds.OrZero();
    summary.leftBearings.push_back(shown.xMin);
    summary.tops.push_back(shown.yMax);
    // Blank glyphs stay out of the extremes; otherwise a space would pull a least bearing of 40
    // down to 0.
    if (!bounds.IsEmpty()) {
      summary.leastLeftBearing = std::min(summary.leastLeftBearing, bounds.xMin);
      // The left bearing equals `xMin`, so what remains on the right is the advance less `xMax`:
      // an advance of 600 with an outline reaching 650 gives -50.
      summary.leastRightBearing = std::min(summary.leastRightBearing,
                                           Clamped<int16_t>(int64_t{glyph->advance} - bounds.xMax));
      summary.farthestExtent = std::max(summary.farthestExtent, bounds.xMax);
    }
    summary.bounds.Add(bounds);
  }
  // One entry more than there are glyphs, since a glyph's length is the difference between its
  // offset and the next.
  loca.Put(static_cast<uint32_t>(glyf.Size()));
  tables.push_back({"glyf", glyf.Take()});
  tables.push_back({"loca", loca.Take()});

  Bytes hmtx;
  for (size_t i = 0; i < summary.advances.size(); ++i)
    hmtx.Put(summary.advances[i]).Put(summary.leftBearings[i]);
  tables.push_back({"hmtx", hmtx.Take()});
  if (summary.bounds.IsEmpty())
    summary.leastLeftBearing = summary.leastRightBearing = summary.farthestExtent = 0;
}

/// Runs of characters whose glyphs follow one another, as both maps describe them.
struct CharRun {
  char32_t first;
  char32_t last;
  uint16_t firstGlyph;
};

// Joins neighbouring characters into runs. The map is in ascending order and glyph 0 is .notdef,
// so A, B and D become a run from A to B at glyph 1 and a run of D alone at glyph 3.
std::vector<CharRun> Runs(const std::map<char32_t, OutlineGlyph>& glyphs) {
  std::vector<CharRun> runs;
  uint16_t glyph = 1;
  for (const auto& entry : glyphs) {
    const char32_t character = entry.first;
    if (!runs.empty() && runs.back().last + 1 == character) {
      runs.back().last = character;
    } else {
      runs.push_back({character, character, glyph});
    }
    ++glyph;
  }
  return runs;
}

std::string Format4(const std::vector<CharRun>& runs) {
  std::vector<CharRun> segments;
  for (const CharRun& run : runs) {
    // The runs ascend, so the first one beyond the BMP ends the search. One place is kept free for
    // the closing segment; at 8000 segments the map takes 16 + 8 * 8000 = 64016 bytes, which its
    // 16-bit length still holds.
    if (run.first > kLastBmp || segments.size() == kMostBmpSegments - 1) break;
    // A run that goes on past the BMP is cut here, and 0xFFFF is left to the closing segment that
    // the format demands.
    segments.push_back({run.first, std::min<char32_t>(run.last, kLastBmp - 1), run.firstGlyph});
  }
  segments.push_back({kLastBmp, kLastBmp, 0});
  const auto count = static_cast<uint16_t>(segments.size());
  Bytes map;
  // The length counts 14 bytes of header, 2 of padding between the arrays and four arrays of 2
  // bytes a segment: 40 bytes for three segments.
  map.Put(uint16_t{4})
      .Put(static_cast<uint16_t>(16 + 8 * count))
      .Put(uint16_t{0})
      .Put(static_cast<uint16_t>(2 * count));
  PutSearchFields(map, count, 2);
  for (const CharRun& segment : segments) map.Put(static_cast<uint16_t>(segment.last));
  map.Put(uint16_t{0});
  for (const CharRun& segment : segments) map.Put(static_cast<uint16_t>(segment.first));
  for (const CharRun& segment : segments) {
    // The last segment maps 0xFFFF to the .notdef glyph.
    const int delta =
        segment.first == kLastBmp ? 1 : segment.firstGlyph - static_cast<int>(segment.first);
    // Readers add the delta modulo 65536, so a negative one may wrap: for 0x41 at glyph 1 it is
    // -64, stored as 0xFFC0, and 0x41 + 0xFFC0 comes back to 1.
    map.Put(static_cast<uint16_t>(delta));
  }
  // A range offset of 0 tells the reader to find the glyph by the delta alone, so no glyph array
  // follows.
  for (size_t i = 0; i < segments.size(); ++i) map.Put(uint16_t{0});
  return map.Take();
}

// Takes the runs whole, those of the BMP included, because a reader that picks this map does not
// look into the other one as well.
std::string Format12(const std::vector<CharRun>& runs) {
  Bytes map;
  map.Put(uint16_t{12})
      .Put(uint16_t{0})
      .Put(static_cast<uint32_t>(16 + 12 * runs.size()))
      .Put(uint32_t{0})
      .Put(static_cast<uint32_t>(runs.size()));
  for (const CharRun& run : runs) {
    map.Put(static_cast<uint32_t>(run.first))
        .Put(static_cast<uint32_t>(run.last))
        .Put(uint32_t{run.firstGlyph});
  }
  return map.Take();
}

std::string CharacterMap(const std::map<char32_t, OutlineGlyph>& glyphs) {
  const std::vector<CharRun> runs = Runs(glyphs);
  // The last key of the ordered map is the highest character. The test for emptiness comes first,
  // since an empty map has no last entry to read.
  const bool beyondBmp = !glyphs.empty() && glyphs.rbegin()->first > kLastBmp;
  // Listed by ascending encoding, the order in which the records of cmap have to stand.
  std::vector<std::pair<uint16_t, std::string>> subtables{{kUnicodeBmp, Format4(runs)}};
  if (beyondBmp) subtables.emplace_back(kUnicodeFull, Format12(runs));

  Bytes cmap;
  cmap.Put(uint16_t{0}).Put(static_cast<uint16_t>(subtables.size()));
  // Offsets count from the start of cmap, past 4 bytes of header and 8 for each record: with two
  // maps the first one lies at 20.
  auto offset = static_cast<uint32_t>(4 + 8 * subtables.size());
  for (const auto& [encoding, data] : subtables) {
    cmap.Put(kWindows).Put(encoding).Put(offset);
    offset += static_cast<uint32_t>(data.size());
  }
  for (const auto& subtable : subtables) cmap.Append(subtable.second);
  return cmap.Take();
}

// `NameTable` compares the result with "Regular" to leave that style out of the full name, so the
// two change together.
std::string StyleName(const FaceDescription& face) {
  if (face.bold && face.italic) return "Bold Italic";
  if (face.bold) return "Bold";
  return face.italic ? "Italic" : "Regular";
}

/// Printable ASCII without the characters that PostScript names may not hold.
std::string PostScriptName(const FaceDescription& face) {
  std::string name;
  // Bytes of characters beyond ASCII fail the range test whether `char` is signed or not. "Noto
  // Sans" in bold italic gives "NotoSans-BoldItalic"; a family without any ASCII leaves only the
  // hyphen and the style.
  for (const char c : face.family + "-" + StyleName(face)) {
    if (c > ' ' && c < 127 && std::string_view("[](){}<>/%").find(c) == std::string_view::npos)
      name += c;
  }
  return name.substr(0, 63);
}

/// UTF-16 with the high byte first, decoded as the host decodes the names that it gives.
std::string BigEndianUtf16(std::string_view utf8) {
  Bytes text;
  for (const char16_t unit : ToUtf16(utf8)) text.Put(static_cast<uint16_t>(unit));
  return text.Take();
}

std::string NameTable(const FaceDescription& face) {
  const std::string style = StyleName(face);
  const std::string full = style == "Regular" ? face.family : face.family + " " + style;
  // Kept in ascending order of name number, as the records of the table have to be sorted.
  const std::array<std::pair<uint16_t, std::string>, 6> names{{{1, face.family},
                                                               {2, style},
                                                               {3, PostScriptName(face)},
                                                               {4, full},
                                                               {5, "Version 1.0"},
                                                               {6, PostScriptName(face)}}};
  Bytes records;
  Bytes strings;
  for (const auto& [id, text] : names) {
    const std::string encoded = BigEndianUtf16(text);
    records.Put(kWindows)
        .Put(kUnicodeBmp)
        .Put(kAmericanEnglish)
        .Put(id)
        .Put(static_cast<uint16_t>(encoded.size()))
        .Put(static_cast<uint16_t>(strings.Size()));
    // Appended only after the record has taken `strings.Size()` as its offset, so that the offset
    // points at the start of this text.
    strings.Append(encoded);
  }
  Bytes name;
  // The third number is where the texts begin: 6 bytes of header and six records of 12 bytes make
  // 78.
  name.Put(uint16_t{0})
      .Put(static_cast<uint16_t>(names.size()))
      .Put(static_cast<uint16_t>(6 + records.Size()))
      .Append(records.View())
      .Append(strings.View());
  return name.Take();
}

std::string HeadTable(const FaceDescription& face, const Bounds& bounds) {
  Bytes head;
  // Two fields of four bytes stand before the checksum adjustment, and `Assemble` writes it at
  // byte 8 of this table, so nothing may be put in ahead of it. The two times are left at zero,
  // which keeps the output the same for the same input.
  head.Put(kVersion1)
      .Put(kVersion1)
      .Put(uint32_t{0})  // The checksum adjustment, filled in at the end.
      .Put(kHeadMagic)
      .Put(kBaselineAtZero)
      .Put(static_cast<uint16_t>(kProgramUnitsPerEm))
      .Put(uint64_t{0})
      .Put(uint64_t{0})
      .Put(bounds.xMin)
      .Put(bounds.yMin)
      .Put(bounds.xMax)
      .Put(bounds.yMax)
      .Put(static_cast<uint16_t>((face.bold ? kMacBold : 0) | (face.italic ? kMacItalic : 0)))
      .Put(uint16_t{8})  // Smallest readable size in pixels.
      .Put(int16_t{2})   // Mixed directions, neutral characters too.
      .Put(kLongOffsets)
      .Put(int16_t{0});
  return head.Take();
}

std::string HorizontalHeader(const FaceDescription& face, const GlyphSummary& glyphs) {
  Bytes hhea;
  // The ascent, the descent and the line gap of 0 are the same as the typographic ones in
  // `Os2Table`, so readers space lines alike whichever table they use.
  hhea.Put(kVersion1)
      .Put(face.ascent)
      .Put(face.descent)
      .Put(int16_t{0})
      .Put(glyphs.widestAdvance)
      .Put(glyphs.leastLeftBearing)
      .Put(glyphs.leastRightBearing)
      .Put(glyphs.farthestExtent)
      .Put(int16_t{1})  // Upright caret.
      .Put(int16_t{0})
      .Put(int16_t{0});
  for (int reserved = 0; reserved < 5; ++reserved) hhea.Put(int16_t{0});
  // Counts every glyph, because hmtx holds a full pair of advance and bearing for each one.
  hhea.Put(static_cast<uint16_t>(glyphs.advances.size()));
  return hhea.Take();
}

/// The top of the em that a glyph stands in, in vertical writing: the share of the em that the
/// face's ascent takes of its height.
int16_t EmTop(const FaceDescription& face) {
  // Stands in when the ascent or the height is not positive, which also keeps the division from a
  // height of 0. Otherwise an ascent of 900 with a descent of -300 puts the top at three quarters
  // of the em.
  constexpr int16_t kUsualTop = 880;
  const int32_t height = int32_t{face.ascent} - face.descent;
  return face.ascent > 0 && height > 0 ? Clamped<int16_t>(face.ascent * kProgramUnitsPerEm / height)
                                       : kUsualTop;
}

/// Vertical writing sets every glyph upright in an em of its own, under the one before. Without
/// these tables a reader advances by the face's height instead.
void AddVerticalMetrics(const FaceDescription& face, const GlyphSummary& glyphs,
                        std::vector<Table>& tables) {
  const int16_t top = EmTop(face);
  Bytes vmtx;
  int16_t leastTopBearing = std::numeric_limits<int16_t>::max();
  for (const int16_t glyphTop : glyphs.tops) {
    // The gap from the top of the em down to the outline: with the top at 880, a glyph that
    // reaches 700 gets 180, and one that rises above the em gets a negative bearing.
    const auto bearing = Clamped<int16_t>(int32_t{top} - glyphTop);
    leastTopBearing = std::min(leastTopBearing, bearing);
    vmtx.Put(static_cast<uint16_t>(kProgramUnitsPerEm)).Put(bearing);
  }
  Bytes vhea;
  vhea.Put(kVersion1)
      .Put(static_cast<int16_t>(kProgramUnitsPerEm / 2))  // Half the column on either side.
      .Put(static_cast<int16_t>(-kProgramUnitsPerEm / 2))
      .Put(int16_t{0})
      .Put(static_cast<uint16_t>(kProgramUnitsPerEm))
      .Put(glyphs.tops.empty() ? int16_t{0} : leastTopBearing)
      .Put(int16_t{0})
      .Put(static_cast<int16_t>(kProgramUnitsPerEm))
      .Put(int16_t{0})  // A caret across the line.
      .Put(int16_t{1})
      .Put(int16_t{0});
  for (int reserved = 0; reserved < 5; ++reserved) vhea.Put(int16_t{0});
  // As in hhea, vmtx has a full pair for each glyph, so this is the glyph count.
  vhea.Put(static_cast<uint16_t>(glyphs.tops.size()));
  tables.push_back({"vhea", vhea.Take()});
  tables.push_back({"vmtx", vmtx.Take()});
}

std::string MaximumProfile(const GlyphSummary& glyphs) {
  Bytes maxp;
  // Version 1 is the one for fonts with TrueType outlines and has room for the limits of
  // instructions, which stay 0 as no glyph carries any. The glyph count has to match the entries
  // in hmtx and loca.
  maxp.Put(kVersion1)
      .Put(static_cast<uint16_t>(glyphs.advances.size()))
      .Put(glyphs.mostPoints)
      .Put(glyphs.mostContours)
      .Put(uint32_t{0})   // Composite points and contours.
      .Put(uint16_t{2});  // Zones, twilight included.
  for (int unused = 0; unused < 8; ++unused) maxp.Put(uint16_t{0});
  return maxp.Take();
}

/// The bits of the Unicode blocks that a face covers, for the few that matter most.
std::array<uint32_t, 4> UnicodeRanges(const std::map<char32_t, OutlineGlyph>& glyphs) {
  struct Block {
    char32_t first;
    char32_t last;
    int bit;
  };
  constexpr std::array kBlocks{
      Block{0x20, 0x7E, 0},        Block{0xA0, 0xFF, 1},      Block{0x100, 0x17F, 2},
      Block{0x180, 0x24F, 3},      Block{0x370, 0x3FF, 7},    Block{0x400, 0x4FF, 9},
      Block{0x590, 0x5FF, 11},     Block{0x600, 0x6FF, 13},   Block{0x2000, 0x206F, 31},
      Block{0x20A0, 0x20CF, 33},   Block{0x2200, 0x22FF, 38}, Block{0x4E00, 0x9FFF, 59},
      Block{0x10000, 0x10FFFF, 57}};
  std::array<uint32_t, 4> ranges{};
  for (const auto& entry : glyphs) {
    for (const Block& block : kBlocks) {
      // The bits run on through four words of 32: 0x4E00 has bit 59, which is bit 27 of the second
      // word. A character outside the listed blocks sets nothing.
      if (entry.first >= block.first && entry.first <= block.last)
        ranges[static_cast<size_t>(block.bit / 32)] |= 1U << (block.bit % 32);
    }
  }
  return ranges;
}

std::string Os2Table(const FaceDescription& face, const GlyphSummary& glyphs,
                     const std::map<char32_t, OutlineGlyph>& characters) {
  constexpr uint32_t kLatin1CodePage = 1;
  const auto em = [](double share) { return static_cast<int16_t>(share * kProgramUnitsPerEm); };
  // At least 1, as the average advance is divided by it.
  const auto glyphCount = static_cast<int64_t>(std::max<size_t>(glyphs.advances.size(), 1));
  const char32_t firstChar = characters.empty() ? 0 : characters.begin()->first;
  const char32_t lastChar = characters.empty() ? 0 : characters.rbegin()->first;
  // Says the same of bold and italic as the style bits in head; the regular bit goes only with
  // neither of them.
  uint16_t selection = face.italic ? kSelectionItalic : 0;
  selection |= face.bold ? kSelectionBold : 0;
  if (!face.bold && !face.italic) selection |= kSelectionRegular;

  // Beside the typographic ascent and descent stands the Windows pair, which is widened to the
  // outlines since readers may clip there. Its descent counts downwards as a positive number: a
  // descent of -200 with an outline down to -250 gives 250.
  Bytes os2;
  os2.Put(uint16_t{4})
      .Put(Clamped<int16_t>(glyphs.advanceSum / glyphCount))
      .Put(face.bold ? kBoldWeight : kNormalWeight)
      .Put(kNormalWidth)
      .Put(face.embeddingRights)
      .Put(em(0.65))  // Subscript size and offset, then superscript.
      .Put(em(0.6))
      .Put(int16_t{0})
      .Put(em(0.075))
      .Put(em(0.65))
      .Put(em(0.6))
      .Put(int16_t{0})
      .Put(em(0.35))
      .Put(em(0.05))  // Strikeout size and place.
      .Put(em(0.25))
      .Put(int16_t{0});
  os2.Append(std::string(10, '\0'));  // No PANOSE class.
  for (const uint32_t range : UnicodeRanges(characters)) os2.Put(range);
  os2.Append("NONE")
      .Put(static_cast<uint16_t>(selection | kSelectionTypoMetrics))
      .Put(static_cast<uint16_t>(std::min<char32_t>(firstChar, kLastBmp)))
      .Put(static_cast<uint16_t>(std::min<char32_t>(lastChar, kLastBmp)))
      .Put(face.ascent)
      .Put(face.descent)
      .Put(int16_t{0})
      .Put(Clamped<uint16_t>(std::max<int64_t>(face.ascent, glyphs.bounds.OrZero().yMax)))
      .Put(Clamped<uint16_t>(-std::min<int64_t>(face.descent, glyphs.bounds.OrZero().yMin)))
      .Put(kLatin1CodePage)
      .Put(uint32_t{0})
      .Put(em(0.5))  // x-height and cap height, for a face that says nothing of them.
      .Put(em(0.7))
      .Put(uint16_t{0})
      .Put(uint16_t{' '})
      .Put(uint16_t{1});
  return os2.Take();
}

std::string PostTable(const FaceDescription& face) {
  constexpr uint32_t kVersion3 = 0x00030000;
  Bytes post;
  // Version 3 carries no glyph names. The angle is a fixed-point number with 16 bits of fraction,
  // so -12 degrees becomes -786432.
  post.Put(kVersion3)
      .Put(static_cast<int32_t>(face.italicAngle * 65536))
      .Put(static_cast<int16_t>(-kProgramUnitsPerEm / 10))
      .Put(static_cast<int16_t>(kProgramUnitsPerEm / 20))
      .Put(uint32_t{face.fixedPitch ? 1U : 0U});
  for (int unused = 0; unused < 4; ++unused) post.Put(uint32_t{0});
  return post.Take();
}

// Adds up big-endian words of four bytes, wrapping at 32 bits. Bytes missing at the end count as
// zero, so a table has the same sum before and after padding: the bytes 1, 2, 3 give 0x01020300.
uint32_t Checksum(std::string_view data) {
  uint32_t sum = 0;
  for (size_t at = 0; at < data.size(); at += 4) {
    uint32_t word = 0;
    for (size_t k = 0; k < 4; ++k)
      word = word << 8 | (at + k < data.size() ? static_cast<uint8_t>(data[at + k]) : 0);
    sum += word;
  }
  return sum;
}

std::string Assemble(std::vector<Table> tables) {
  // Readers search the directory by halves, so it has to be in byte order of the tags, where
  // capitals such as "OS/2" come before small letters.
  std::ranges::sort(tables, {}, &Table::tag);
  const auto count = static_cast<uint16_t>(tables.size());
  Bytes font;
  font.Put(kVersion1).Put(count);
  PutSearchFields(font, count, 16);
  // The first table follows 12 bytes of header and 16 for each directory entry: 204 for twelve
  // tables.
  size_t offset = 12 + 16 * tables.size();
  size_t headOffset = 0;
  for (const Table& table : tables) {
    if (table.tag == "head") headOffset = offset;
    font.Append(table.tag)
        .Put(Checksum(table.data))
        .Put(static_cast<uint32_t>(offset))
        .Put(static_cast<uint32_t>(table.data.size()));
    // Steps by the padded length, in keeping with the `PadToFour` after each table below; the
    // entry itself holds the true length.
    offset += (table.data.size() + 3) & ~size_t{3};
  }
  for (const Table& table : tables) {
    font.Append(table.data);
    font.PadToFour();
  }
  std::string bytes = font.Take();
  // Summed while the adjustment is still zero; the unsigned difference then brings the whole file
  // to `kChecksumBase`.
  const uint32_t adjustment = kChecksumBase - Checksum(bytes);
  for (size_t k = 0; k < 4; ++k)
    bytes[headOffset + 8 + k] = static_cast<char>(adjustment >> (24 - 8 * k));
  return bytes;
}

/// Numbers the variants of forms after the other glyphs, and adds the rules that reach each from
/// its form's glyph beside the letters that it joins.
void AddVariants(const std::map<char32_t, uint16_t>& mapped,
                 const std::map<FormedLetter, uint16_t>& formed, const ShapedGlyphs& shaped,
                 std::vector<const OutlineGlyph*>& ordered, GlyphSubstitutions& substitutions) {
  // The glyph that a letter shows before any variant applies: that of its form if one was
  // numbered, else the plain character's. Nothing when the font has neither.
  const auto idOf = [&](const FormedLetter& letter) -> std::optional<uint16_t> {
    if (const auto form = formed.find(letter); form != formed.end()) return form->second;
    if (const auto base = mapped.find(letter.letter); base != mapped.end()) return base->second;
    return std::nullopt;
  };
  // Indexed by place in `variantGlyphs`. Several contexts may share a place, and its glyph is
  // numbered once, by the first of them; a place that finds no room stays empty and its rules are
  // dropped.
  std::vector<std::optional<uint16_t>> ids(shaped.variantGlyphs.size());
  for (const auto& [context, place] : shaped.variants) {
    if (ids[place] || ordered.size() >= kMostGlyphs) continue;
    ids[place] = static_cast<uint16_t>(ordered.size());
    ordered.push_back(&shaped.variantGlyphs[place]);
  }
  // The letter before has been replaced by its own variant when the rule is asked.
  std::map<FormedLetter, std::set<uint16_t>> drawnAs;
  // A separate pass, because a rule's letter before may itself have variants from contexts that
  // come later in the list.
  for (const auto& [context, place] : shaped.variants) {
    const std::optional usual = idOf(context.letter);
    if (!usual || !ids[place]) continue;
    drawnAs[context.letter].insert(*usual);
    drawnAs[context.letter].insert(*ids[place]);
  }
  for (const auto& [context, place] : shaped.variants) {
    const std::optional usual = idOf(context.letter);
    if (!usual || !ids[place]) continue;
    ContextualSubstitution rule{.glyph = *usual, .replacement = *ids[place]};
    // A letter of 0 means that the context asks for no neighbour on this side. Where it does ask
    // and the font cannot draw that neighbour, the rule is left out, as without the condition it
    // would apply too widely.
    if (context.before.letter != 0) {
      const auto before = drawnAs.find(context.before);
      const std::optional beforeId = idOf(context.before);
      if (!beforeId) continue;
      // The set hands its glyphs over in ascending order, which the binary search below relies on.
      // A letter usually drawn as 12 with variants 40 and 41 gives 12, 40, 41.
      if (before != drawnAs.end()) rule.before.assign(before->second.begin(), before->second.end());
      if (!std::ranges::binary_search(rule.before, *beforeId)) {
        rule.before.push_back(*beforeId);
        std::ranges::sort(rule.before);
      }
    }
    if (context.after.letter != 0) {
      const std::optional afterId = idOf(context.after);
      if (!afterId) continue;
      // Only the usual glyph is needed here, since the letter after has not yet been replaced when
      // the rule is asked.
      rule.after.push_back(*afterId);
    }
    substitutions.contextual.push_back(std::move(rule));
  }
  // A rule with neighbours on both sides before one with fewer, which would take its letters.
  std::ranges::stable_sort(
      substitutions.contextual, std::ranges::greater{}, [](const ContextualSubstitution& rule) {
        // Scores a rule 2, 1 or 0 by the sides it looks at; the stable sort leaves rules of equal
        // score in the order of `shaped.variants`.
        return static_cast<int>(!rule.before.empty()) + static_cast<int>(!rule.after.empty());
      });
}

/// Numbers the shaped glyphs after the mapped ones, and tells how shaping reaches them.
GlyphSubstitutions AddShapedGlyphs(const std::map<char32_t, OutlineGlyph>& glyphs,
                                   const ShapedGlyphs& shaped,
                                   std::vector<const OutlineGlyph*>& ordered) {
  // Repeats the numbering that `ordered` already has on entry, with .notdef at 0 and the
  // characters from 1. Later glyphs take `ordered.size()` as their number, read before they are
  // pushed.
  std::map<char32_t, uint16_t> mapped;
  for (const auto& entry : glyphs)
    mapped.emplace(entry.first, static_cast<uint16_t>(mapped.size() + 1));
  GlyphSubstitutions substitutions;
  std::map<FormedLetter, uint16_t> formed;
  for (const auto& [letter, glyph] : shaped.forms) {
    const auto base = mapped.find(letter.letter);
    // A form is reached by replacing the glyph of its plain letter, so it is passed over when the
    // font does not map that letter.
    if (base == mapped.end() || ordered.size() >= kMostGlyphs) continue;
    const auto id = static_cast<uint16_t>(ordered.size());
    ordered.push_back(&glyph);
    formed.emplace(letter, id);
    substitutions.Of(letter.form)[base->second] = id;
  }
  for (const auto& [letters, glyph] : shaped.ligatures) {
    std::vector<uint16_t> components;
    for (const FormedLetter& letter : letters) {
      const auto form = formed.find(letter);
      const auto base = mapped.find(letter.letter);
      if (form != formed.end()) {
        components.push_back(form->second);
      } else if (base != mapped.end()) {
        components.push_back(base->second);
      }
    }
    // Drops a ligature with a letter that the font cannot draw, since the shorter sequence would
    // match other text. Where two ligatures come down to the same glyphs, the first keeps the
    // rule.
    if (components.size() != letters.size() || components.size() < 2 ||
        ordered.size() >= kMostGlyphs || substitutions.ligatures.contains(components)) {
      continue;
    }
    substitutions.ligatures[components] = static_cast<uint16_t>(ordered.size());
    ordered.push_back(&glyph);
  }
  // Comes last because it looks up the numbers of the forms and goes on counting from the end of
  // `ordered`.
  AddVariants(mapped, formed, shaped, ordered, substitutions);
  return substitutions;
}

}  // namespace

std::string WriteTrueType(const FaceDescription& face,
                          const std::map<char32_t, OutlineGlyph>& glyphs,
                          const ShapedGlyphs& shaped) {
  const OutlineGlyph notdef{{}, static_cast<uint16_t>(kProgramUnitsPerEm / 2)};
  // Holds pointers to `notdef` and into the caller's glyphs rather than copies, so none of these
  // may change or go away before `WriteGlyphs` has run.
  std::vector<const OutlineGlyph*> ordered{&notdef};
  for (const auto& entry : glyphs) ordered.push_back(&entry.second);
  const GlyphSubstitutions substitutions = AddShapedGlyphs(glyphs, shaped, ordered);

  std::vector<Table> tables;
  GlyphSummary summary;
  WriteGlyphs(ordered, tables, summary);
  const Bounds bounds = summary.bounds.OrZero();
  tables.push_back({"head", HeadTable(face, bounds)});
  tables.push_back({"hhea", HorizontalHeader(face, summary)});
  tables.push_back({"maxp", MaximumProfile(summary)});
  tables.push_back({"OS/2", Os2Table(face, summary, glyphs)});
  tables.push_back({"cmap", CharacterMap(glyphs)});
  tables.push_back({"name", NameTable(face)});
  tables.push_back({"post", PostTable(face)});
  AddVerticalMetrics(face, summary, tables);
  // Without substitutions, or when the writer returns no bytes for them, the font has no GSUB
  // table at all rather than an empty one.
  if (!substitutions.IsEmpty()) {
    std::string table = GlyphSubstitutionTable(substitutions);
    if (!table.empty()) tables.push_back({"GSUB", std::move(table)});
  }
  return Assemble(std::move(tables));
}

}  // namespace foliant::standalone
