#include "standalone/fonts/output_metrics.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/file.h"
#include "platform/file_view.h"
#include "platform/unicode.h"
#include "standalone/fonts/face_choice.h"
#include "standalone/pdf/engine.h"
#include "standalone/pdf/glyph_outline.h"
#include "utility/numeric.h"
#include "utility/text/utf.h"

namespace foliant::standalone {
namespace {

using ConfigRef = std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)>;

constexpr double kThousandths = 1000;

/// The characters below it draw nothing, and no face is looked for them.
constexpr char32_t kFirstDrawn = 0x20;

/// An office family whose widths those of a face that the engine carries share, as the faces of
/// the standard PDF fonts were made to; the metric twins that a system draws the family in share
/// them too, and its heights. Text in such a family is measured without a search for a face.
struct MetricTwin {
  std::string_view family;
  /// The engine's faces: regular, bold, italic and bold italic.
  std::array<const char*, 4> faces;
  /// The office face's, in thousandths of the em, alike in all four styles.
  int32_t ascent;
  int32_t descent;
  int32_t lineGap;
};

/// Of the office faces that the twins stand for.
constexpr double kOfficeUnitsPerEm = 2048;

constexpr std::array<MetricTwin, 3> kMetricTwins = {{
    {"Arial",
     {"Helvetica", "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique"},
     905,
     -212,
     33},
    {"Times New Roman",
     {"Times-Roman", "Times-Bold", "Times-Italic", "Times-BoldItalic"},
     891,
     -216,
     42},
    {"Courier New",
     {"Courier", "Courier-Bold", "Courier-Oblique", "Courier-BoldOblique"},
     833,
     -300,
     0},
}};

const MetricTwin* TwinOf(std::string_view family) {
  const auto twin = std::ranges::find(kMetricTwins, family, &MetricTwin::family);
  return twin == kMetricTwins.end() ? nullptr : &*twin;
}

/// The characters of the Windows Latin code page, whose widths the twins were made to share, but
/// for the few that the office faces draw wider or narrower; the widths of others are the
/// configured face's.
bool TwinsShareWidth(char32_t code) {
  // Macron, plus-minus, micro, middle dot and division.
  static constexpr std::array<char32_t, 5> kWidthsApart = {0xAF, 0xB1, 0xB5, 0xB7, 0xF7};
  if (std::ranges::find(kWidthsApart, code) != kWidthsApart.end()) return false;
  static constexpr std::array<char32_t, 27> kBeyondLatin1 = {
      0x0152, 0x0153, 0x0160, 0x0161, 0x0178, 0x017D, 0x017E, 0x0192, 0x02C6,
      0x02DC, 0x2013, 0x2014, 0x2018, 0x2019, 0x201A, 0x201C, 0x201D, 0x201E,
      0x2020, 0x2021, 0x2022, 0x2026, 0x2030, 0x2039, 0x203A, 0x20AC, 0x2122};
  constexpr char32_t kLastAscii = 0x7E;
  constexpr char32_t kFirstLatin1 = 0xA0;
  constexpr char32_t kLastLatin1 = 0xFF;
  return (code >= kFirstDrawn && code <= kLastAscii) ||
         (code >= kFirstLatin1 && code <= kLastLatin1) ||
         std::ranges::find(kBeyondLatin1, code) != kBeyondLatin1.end();
}

/// One family in one style, and the faces that stand in for the characters that it lacks.
class Face {
 public:
  /// `twin` is that of the family, or null; `font` is then the engine's twin.
  Face(Pattern request, FontRef font, const MetricTwin* twin)
      : request_(std::move(request)), font_(std::move(font)), twin_(twin) {}

  /// Without a line gap where the face has none.
  FontMetrics Metrics() const;
  /// From the top of the face to its bottom, in ems.
  double Height() const;
  /// Of one character, in ems.
  float Advance(char32_t code);

 private:
  struct Glyph {
    fz_font* font;
    int id;
  };
  Glyph Find(char32_t code);

  Pattern request_;
  FontRef font_;
  const MetricTwin* twin_;
  /// Whether the face that the configuration gives for the family of a twin stands in already.
  bool twinFamilyFound_ = false;
  std::vector<FontRef> standIns_;
  std::unordered_map<char32_t, float> advances_;
  CharacterChoices choices_;
};

/// Orders faces by family, bold and italic, and finds one by a family that is not copied.
struct FaceOrder {
  using is_transparent = void;
  using Key = std::tuple<std::string, bool, bool>;
  using View = std::tuple<std::string_view, bool, bool>;

  static View Of(const Key& key) { return {std::get<0>(key), std::get<1>(key), std::get<2>(key)}; }
  static View Of(const View& key) { return key; }
  template <typename A, typename B>
  bool operator()(const A& a, const B& b) const {
    return Of(a) < Of(b);
  }
};

/// A face of the system whose file is mapped, not read whole: text is measured in a few of its
/// glyphs, and the file of a face of many scripts holds tens of megabytes.
struct MappedFace {
  /// Empty where the file could not be mapped and was read.
  platform::FileView view;
  FontRef font;
};

/// The face at `index` of the file at `path`, its bytes mapped into `view` where they can be.
FontRef LoadFace(const std::string& path, int index, platform::FileView& view) {
  platform::File file;
  int64_t size = 0;
  if (Succeeded(file.OpenForReading(platform::FromSystemName(path))) &&
      Succeeded(file.GetSize(size)) && size > 0 &&
      Succeeded(view.Map(file, 0, static_cast<size_t>(size)))) {
    const std::span bytes = view.From(0);
    const BufferRef buffer(Call(fz_new_buffer_from_shared_data,
                                reinterpret_cast<const unsigned char*>(bytes.data()),
                                bytes.size()));
    return FontRef(Call(fz_new_font_from_buffer, nullptr, buffer.Get(), index, 0));
  }
  return FontRef(Call(fz_new_font_from_file, nullptr, path.c_str(), index, 0));
}

/// The faces of this machine that the output's text has been measured in so far.
class InstalledFaces {
 public:
  Face& Find(std::string_view family, bool bold, bool italic);
  /// The file's face, loaded once; null when the engine cannot read it.
  FontRef Load(const FaceFile& file);
  /// Read at the first search for a face; null when the system has none.
  FcConfig* Configuration();
  bool HasSearched() const { return searched_; }

 private:
  ConfigRef configuration_{nullptr, FcConfigDestroy};
  bool searched_ = false;
  /// Before the faces, which hold their fonts: the mappings go after every font of them.
  std::map<FaceFile, MappedFace> files_;
  std::map<FaceOrder::Key, Face, FaceOrder> faces_;
};

InstalledFaces& Installed() {
  static InstalledFaces faces;
  return faces;
}

/// Those that live, oldest first.
std::vector<CarriedFaces*>& Carried() {
  static std::vector<CarriedFaces*> carried;
  return carried;
}

/// The engine's face of `twin` in one style.
FontRef EngineFace(const MetricTwin& twin, bool bold, bool italic) {
  return FontRef(Call(fz_new_base14_font, twin.faces[(bold ? 1 : 0) + (italic ? 2 : 0)]));
}

/// In ems, as the engine's own advance gives it. The engine reads the advances of a block of 256
/// glyphs at its first call for any of them, and a face without its own table of advances, as the
/// engine's twins are, loads each glyph for it: the text needs a few of them.
float AdvanceOf(fz_font* font, int glyph) {
  const std::optional own = ProgramAdvanceInEms(*font, glyph);
  return own ? *own : Call(fz_advance_glyph, font, glyph, 0);
}

FontMetrics Face::Metrics() const {
  if (twin_) return {.ascent = twin_->ascent, .descent = twin_->descent, .lineGap = twin_->lineGap};
  FontMetrics metrics = AscentAndDescent(font_.Get());
  // The face's height is the distance from one baseline to the next: ascent, descent and gap.
  const auto* face = static_cast<const FT_FaceRec*>(Call(fz_font_ft_face, font_.Get()));
  if (face && face->units_per_EM != 0) {
    const int gap = face->height - (face->ascender - face->descender);
    metrics.lineGap = std::max(0, Round(gap * kThousandths / face->units_per_EM));
  }
  return metrics;
}

double Face::Height() const {
  if (twin_) return (twin_->ascent - twin_->descent) / kThousandths;
  return Call(fz_font_ascender, font_.Get()) - Call(fz_font_descender, font_.Get());
}

float Face::Advance(char32_t code) {
  if (code < kFirstDrawn) return 0;
  const auto [known, isNew] = advances_.try_emplace(code, 0.0F);
  if (isNew) {
    const Glyph glyph = Find(code);
    known->second = AdvanceOf(glyph.font, glyph.id);
    // The twin's widths are in thousandths, the office face's in its own units.
    if (twin_ && glyph.font == font_.Get()) {
      known->second =
          static_cast<float>(std::round(known->second * kOfficeUnitsPerEm) / kOfficeUnitsPerEm);
    }
  }
  return known->second;
}

Face::Glyph Face::Find(char32_t code) {
  const auto encode = [code](fz_font* font) {
    return Call(fz_encode_character, font, static_cast<int>(code));
  };
  if (!twin_ || TwinsShareWidth(code)) {
    if (const int id = encode(font_.Get())) return {font_.Get(), id};
  }
  // Beyond what the twins share, the family's own face on this system comes first.
  if (twin_ && !twinFamilyFound_) {
    twinFamilyFound_ = true;
    const FaceFile file = Choose(Installed().Configuration(), *request_);
    if (FontRef family = file.first.empty() ? FontRef() : Installed().Load(file))
      standIns_.insert(standIns_.begin(), std::move(family));
  }
  for (const FontRef& standIn : standIns_) {
    if (const int id = encode(standIn.Get())) return {standIn.Get(), id};
  }
  const FaceFile file = choices_.For(Installed().Configuration(), *request_, code);
  if (FontRef standIn = file.first.empty() ? FontRef() : Installed().Load(file)) {
    if (const int id = encode(standIn.Get())) {
      standIns_.push_back(std::move(standIn));
      return {standIns_.back().Get(), id};
    }
  }
  return {font_.Get(), 0};
}

FcConfig* InstalledFaces::Configuration() {
  if (!searched_) {
    searched_ = true;
    configuration_.reset(FcInitLoadConfigAndFonts());
  }
  return configuration_.get();
}

Face& InstalledFaces::Find(std::string_view family, bool bold, bool italic) {
  // Text is measured a character at a time, so a face once found is found without a copy.
  if (const auto known = faces_.find(FaceOrder::View(family, bold, italic)); known != faces_.end())
    return known->second;
  Pattern request = Request(family, bold, italic);
  const MetricTwin* twin = TwinOf(family);
  FontRef font;
  if (twin) {
    font = EngineFace(*twin, bold, italic);
  } else {
    const FaceFile file = Choose(Configuration(), *request);
    font = file.first.empty() ? FontRef() : Load(file);
    // Where the configuration knows no face at all, the engine's own stands in.
    if (!font) font = EngineFace(kMetricTwins.front(), bold, italic);
  }
  return faces_
      .try_emplace(FaceOrder::Key(family, bold, italic), std::move(request), std::move(font), twin)
      .first->second;
}

FontRef InstalledFaces::Load(const FaceFile& file) {
  const auto [known, isNew] = files_.try_emplace(file);
  MappedFace& face = known->second;
  if (isNew) Attempt([&] { face.font = LoadFace(file.first, file.second, face.view); });
  return face.font;
}

}  // namespace

CarriedFaces::CarriedFaces() { Carried().push_back(this); }

CarriedFaces::~CarriedFaces() { std::erase(Carried(), this); }

TextExtent MeasureText(std::u16string_view family, bool bold, bool italic,
                       std::u16string_view text) {
  const auto name = ToUtf8(family);
  std::u32string codes;
  while (!text.empty()) codes.push_back(platform::TakeCodePoint(text));
  for (CarriedFaces* faces : Carried()) {
    if (const std::optional extent = faces->MeasureCarried(name, bold, italic, codes))
      return *extent;
  }
  Face& face = Installed().Find(name, bold, italic);
  TextExtent extent{0, face.Height()};
  for (const char32_t code : codes) extent.width += face.Advance(code);
  return extent;
}

FontMetrics AscentAndDescent(fz_font* font) {
  FontMetrics metrics;
  metrics.ascent = Round(Call(fz_font_ascender, font) * kThousandths);
  metrics.descent = Round(Call(fz_font_descender, font) * kThousandths);
  return metrics;
}

FontMetrics FamilyMetrics(std::string_view family, bool bold, bool italic) {
  return Installed().Find(family, bold, italic).Metrics();
}

float FamilyAdvance(std::string_view family, bool bold, bool italic, std::u32string_view text) {
  Face& face = Installed().Find(family, bold, italic);
  float advance = 0;
  for (const char32_t code : text) advance += face.Advance(code);
  return advance;
}

bool HasSearchedForFaces() { return Installed().HasSearched(); }

}  // namespace foliant::standalone
