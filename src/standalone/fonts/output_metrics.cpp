#include "standalone/fonts/output_metrics.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/unicode.h"
#include "standalone/pdf/engine.h"
#include "utility/numeric.h"
#include "utility/text/utf.h"

namespace foliant::standalone {
namespace {

using Pattern = std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)>;
using ConfigRef = std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)>;

constexpr double kThousandths = 1000;

/// The characters below it draw nothing, and no face is looked for them.
constexpr char32_t kFirstDrawn = 0x20;

Pattern Request(std::string_view family, bool bold, bool italic) {
  Pattern pattern(FcPatternCreate(), FcPatternDestroy);
  if (!pattern) throw std::bad_alloc();
  const std::string name(family);
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  return pattern;
}

/// The file and face index that the configuration chooses for `request`; empty when there is none.
std::pair<std::string, int> Choose(FcConfig* configuration, const FcPattern& request,
                                   char32_t needed = 0) {
  if (!configuration) return {};
  Pattern pattern(FcPatternDuplicate(&request), FcPatternDestroy);
  if (!pattern) throw std::bad_alloc();
  if (needed != 0) {
    const std::unique_ptr<FcCharSet, decltype(&FcCharSetDestroy)> set(FcCharSetCreate(),
                                                                      FcCharSetDestroy);
    if (!set || !FcCharSetAddChar(set.get(), needed)) throw std::bad_alloc();
    FcPatternAddCharSet(pattern.get(), FC_CHARSET, set.get());
  }
  FcConfigSubstitute(configuration, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  const Pattern match(FcFontMatch(configuration, pattern.get(), &result), FcPatternDestroy);
  FcChar8* file = nullptr;
  int index = 0;
  if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) return {};
  FcPatternGetInteger(match.get(), FC_INDEX, 0, &index);
  return {reinterpret_cast<const char*>(file), index};
}

/// One family in one style, and the faces that stand in for the characters that it lacks.
class Face {
 public:
  Face(Pattern request, FontRef font) : request_(std::move(request)), font_(std::move(font)) {}

  const FontRef& Font() const { return font_; }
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
  std::vector<FontRef> standIns_;
  std::unordered_map<char32_t, float> advances_;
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

/// The faces of this machine that the output's text has been measured in so far.
class InstalledFaces {
 public:
  Face& Find(std::string_view family, bool bold, bool italic);
  /// The file's face, loaded once; null when the engine cannot read it.
  FontRef Load(const std::pair<std::string, int>& file);
  /// Null when the system has none.
  FcConfig* Configuration() const { return configuration_.get(); }

 private:
  ConfigRef configuration_{FcInitLoadConfigAndFonts(), FcConfigDestroy};
  std::map<FaceOrder::Key, Face, FaceOrder> faces_;
  std::map<std::pair<std::string, int>, FontRef> files_;
};

InstalledFaces& Installed() {
  static InstalledFaces faces;
  return faces;
}

/// Where the configuration knows no face at all, the engine's own fonts stand in.
FontRef EngineFace(bool bold, bool italic) {
  static constexpr const char* kNames[2][2] = {{"Helvetica", "Helvetica-Oblique"},
                                               {"Helvetica-Bold", "Helvetica-BoldOblique"}};
  return FontRef(Call(fz_new_base14_font, kNames[bold ? 1 : 0][italic ? 1 : 0]));
}

float Face::Advance(char32_t code) {
  if (code < kFirstDrawn) return 0;
  const auto [known, isNew] = advances_.try_emplace(code, 0.0F);
  if (isNew) {
    const Glyph glyph = Find(code);
    known->second = Call(fz_advance_glyph, glyph.font, glyph.id, 0);
  }
  return known->second;
}

Face::Glyph Face::Find(char32_t code) {
  const auto encode = [code](fz_font* font) {
    return Call(fz_encode_character, font, static_cast<int>(code));
  };
  if (const int id = encode(font_.Get())) return {font_.Get(), id};
  for (const FontRef& standIn : standIns_) {
    if (const int id = encode(standIn.Get())) return {standIn.Get(), id};
  }
  const std::pair file = Choose(Installed().Configuration(), *request_, code);
  if (FontRef standIn = file.first.empty() ? FontRef() : Installed().Load(file)) {
    if (const int id = encode(standIn.Get())) {
      standIns_.push_back(std::move(standIn));
      return {standIns_.back().Get(), id};
    }
  }
  return {font_.Get(), 0};
}

Face& InstalledFaces::Find(std::string_view family, bool bold, bool italic) {
  // Text is measured a character at a time, so a face once found is found without a copy.
  if (const auto known = faces_.find(FaceOrder::View(family, bold, italic)); known != faces_.end())
    return known->second;
  Pattern request = Request(family, bold, italic);
  const std::pair file = Choose(Configuration(), *request);
  FontRef font = file.first.empty() ? FontRef() : Load(file);
  if (!font) font = EngineFace(bold, italic);
  return faces_
      .try_emplace(FaceOrder::Key(family, bold, italic), std::move(request), std::move(font))
      .first->second;
}

FontRef InstalledFaces::Load(const std::pair<std::string, int>& file) {
  const auto [known, isNew] = files_.try_emplace(file);
  FontRef& font = known->second;
  if (isNew) {
    Attempt([&] {
      font = FontRef(Call(fz_new_font_from_file, nullptr, file.first.c_str(), file.second, 0));
    });
  }
  return font;
}

}  // namespace

TextExtent MeasureText(std::u16string_view family, bool bold, bool italic,
                       std::u16string_view text) {
  Face& face = Installed().Find(ToUtf8(family), bold, italic);
  fz_font* font = face.Font().Get();
  TextExtent extent{0, Call(fz_font_ascender, font) - Call(fz_font_descender, font)};
  while (!text.empty()) extent.width += face.Advance(platform::TakeCodePoint(text));
  return extent;
}

FontMetrics AscentAndDescent(fz_font* font) {
  FontMetrics metrics;
  metrics.ascent = Round(Call(fz_font_ascender, font) * kThousandths);
  metrics.descent = Round(Call(fz_font_descender, font) * kThousandths);
  return metrics;
}

FontMetrics FamilyMetrics(std::string_view family, bool bold, bool italic) {
  fz_font* font = Installed().Find(family, bold, italic).Font().Get();
  FontMetrics metrics = AscentAndDescent(font);
  // The face's height is the distance from one baseline to the next: ascent, descent and gap.
  const auto* face = static_cast<const FT_FaceRec*>(Call(fz_font_ft_face, font));
  if (face && face->units_per_EM != 0) {
    const int gap = face->height - (face->ascender - face->descender);
    metrics.lineGap = std::max(0, Round(gap * kThousandths / face->units_per_EM));
  }
  return metrics;
}

float FamilyAdvance(std::string_view family, bool bold, bool italic, std::u32string_view text) {
  Face& face = Installed().Find(family, bold, italic);
  float advance = 0;
  for (const char32_t code : text) advance += face.Advance(code);
  return advance;
}

}  // namespace foliant::standalone
