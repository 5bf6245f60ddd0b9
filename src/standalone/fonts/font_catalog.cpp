#include "standalone/fonts/font_catalog.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/unicode.h"
#include "standalone/fonts/drawn_text.h"
#include "standalone/fonts/emboldening.h"
#include "standalone/fonts/font_names.h"
#include "standalone/fonts/name_text.h"
#include "standalone/fonts/output_metrics.h"
#include "standalone/pdf/glyph_names.h"
#include "standalone/pdf/serve.h"
#include "standalone/text/characters.h"
#include "utility/numeric.h"

namespace foliant::standalone {
namespace {

constexpr int32_t kUnitsPerEm = 1000;
/// Forms within forms, as far as their fonts are looked for.
constexpr int kDeepestForm = 8;
/// In program units, for a face that shows no space: what the text layout takes for one.
constexpr uint16_t kMadeUpSpace = kProgramUnitsPerEm / 4;
constexpr int kFixedPitch = 1;
/// In degrees: an ItalicAngle below it is a rounding of an upright face.
constexpr float kLeastSlant = 1;
/// On the scale of a descriptor's FontWeight, where 400 is regular: semibold and heavier are bold.
constexpr float kLeastBoldWeight = 600;
/// In thousandths of an em: the vertical stems of a bold face are at least this thick, those of a
/// regular one mostly below 100.
constexpr float kLeastBoldStem = 120;
/// In program units, on each side of a stroke: about what a second painting a hair aside adds.
constexpr double kEmboldening = 12;

/// The part of the private use area that the glyphs get which the PDF shows by codes that tell no
/// character; symbol fonts have theirs from U+F000.
constexpr char32_t kFirstPrivateCharacter = 0xE000;
constexpr char32_t kLastPrivateCharacter = 0xEFFF;

/// Of the ligatures, the longest that `text` starts with; null for none.
const std::pair<const std::u32string, GlyphSource>* LongestLigature(
    const std::map<std::u32string, GlyphSource>& ligatures, std::u32string_view text) {
  const std::pair<const std::u32string, GlyphSource>* longest = nullptr;
  // The ligatures that start with the text's first character lie together, in the map's order.
  for (auto at = ligatures.lower_bound(std::u32string(1, text.front()));
       at != ligatures.end() && at->first.front() == text.front(); ++at) {
    if (text.starts_with(at->first) && (!longest || at->first.size() > longest->first.size()))
      longest = &*at;
  }
  return longest;
}

/// Characters that mean only what the program that draws them shows.
bool IsPrivateUse(char32_t character) {
  constexpr char32_t kFirstPlaneOfPrivateUse = 0xF0000;
  return (character >= 0xE000 && character <= 0xF8FF) || character >= kFirstPlaneOfPrivateUse;
}

std::string BaseName(const pdf_font_desc& font, pdf_obj* dictionary) {
  std::string_view name = Call(pdf_to_name, Lookup(dictionary, "BaseFont"));
  if (name.empty()) name = fz_font_name(Engine(), font.font);
  const std::string text = NameAsText(WithoutSubsetTag(name), &font, dictionary);
  return text.empty() ? "Unnamed" : text;
}

/// Slanted as the PDF describes the font: by the italic flag or the angle of its descriptor, or by
/// its name. The program's own style counts only for a font without a descriptor: a subset may
/// carry the angle of another face of its family while its glyphs stand upright, and the PDF's
/// producer, which drew the page with them, wrote the descriptor from the glyphs.
bool IsItalic(const pdf_font_desc& font, pdf_obj* dictionary, std::string_view name) {
  const auto says = [&](std::string_view word) { return name.find(word) != name.npos; };
  if (says("Italic") || says("Oblique")) return true;
  if (!FontDescriptor(dictionary)) return fz_font_is_italic(Engine(), font.font) != 0;
  return (font.flags & PDF_FD_ITALIC) != 0 || std::abs(font.italic_angle) >= kLeastSlant;
}

/// The face that a font adds its glyphs to: where `ownPrograms`, the subsets of one font, by the
/// PDF's name of it without the tag, as fonts of one family by another name may draw a letter
/// otherwise; else the fonts of its family. An emboldened one draws the outlines of the plain one.
std::tuple<std::string, bool, bool> FaceKeyOf(const FontInfo& font, bool ownPrograms) {
  // Some producers name the further subsets of a font by its name, a tilde and a number.
  const std::string_view name = std::string_view(font.name).substr(0, font.name.find('~'));
  std::string face = !ownPrograms ? font.FaceName() : std::string(name.empty() ? font.name : name);
  return {std::move(face), font.bold && !font.emboldened, font.italic};
}

/// Bold as the PDF describes the font: by its name, by the weight or the bold flag of its
/// descriptor, and then by its program's style. A font whose program the PDF does not carry has a
/// stand-in's style, so there the thickness of the stems that the descriptor gives decides.
bool IsBold(const pdf_font_desc& font, pdf_obj* dictionary, std::string_view name) {
  if (name.find("Bold") != name.npos) return true;
  pdf_obj* descriptor = FontDescriptor(dictionary);
  if (pdf_obj* weight = Lookup(descriptor, "FontWeight"); Call(pdf_is_number, weight)) {
    return Call(pdf_to_real, weight) >= kLeastBoldWeight;
  }
  if ((font.flags & PDF_FD_FORCE_BOLD) != 0) return true;
  if (descriptor && !font.is_embedded) {
    return Call(pdf_to_real, Lookup(descriptor, "StemV")) >= kLeastBoldStem;
  }
  return fz_font_is_bold(Engine(), font.font) != 0;
}

/// `rights` are the licence bits of the font's program, as EmbeddingRights reads them.
FontInfo Describe(pdf_font_desc* font, pdf_obj* dictionary, uint16_t rights) {
  FontInfo info{FontDescRef::Keep(font), ObjectRef::Keep(dictionary), BaseName(*font, dictionary)};
  info.bold = IsBold(*font, dictionary, info.name);
  info.italic = IsItalic(*font, dictionary, info.name);
  info.family = FamilyOfFont(dictionary, info.name, info.bold, info.italic);
  info.embeddingRights = rights;
  return info;
}

/// The output draws a font that it carries in the program rebuilt from the PDF's, with the PDF's
/// ascent and descent and no line gap; any other in the face that stands in for its family. Text
/// that a carried program cannot draw a reader draws in a face of its own choice, which keeps the
/// program's measures as well as any.
void SetOutputFace(FontInfo& info, bool carriesPrograms) {
  info.mayEmbed = carriesPrograms && !info.uncarried && MayEmbed(*info.font, info.embeddingRights);
  info.metrics = info.mayEmbed || info.uncarried
                     ? AscentAndDescent(info.font->font)
                     : FamilyMetrics(info.family, info.bold, info.italic);
}

/// A symbol font maps its codes twice: as they are and in the private-use range from U+F000, as
/// readers look a symbol font's characters up by either.
void AddSymbolCodes(std::map<char32_t, OutlineGlyph>& glyphs) {
  std::vector<std::pair<char32_t, OutlineGlyph>> twins;
  for (const auto& [character, glyph] : glyphs) {
    if (character <= kLastSymbolCode) twins.emplace_back(kFirstSymbol + character, glyph);
    if (character >= kFirstSymbol && character <= kFirstSymbol + kLastSymbolCode)
      twins.emplace_back(character - kFirstSymbol, glyph);
  }
  for (auto& [character, glyph] : twins) glyphs.try_emplace(character, std::move(glyph));
}

/// The text writes some characters as others, such as a soft hyphen as a hyphen. A face that draws
/// the one draws the other by the same glyph, where it has none of its own, so that a reader finds
/// in the face the characters of its runs.
void AddCharactersAsWritten(std::map<char32_t, GlyphSource>& characters) {
  std::vector<std::pair<char32_t, GlyphSource>> written;
  for (const auto& [character, source] : characters) {
    if (character >= U' ' && character <= U'~') continue;  // Written as they are.
    const std::u32string text = CleanText(std::u32string_view(&character, 1));
    if (text.size() == 1 && text[0] != character && !IsBlank(text[0]))
      written.emplace_back(text[0], source);
  }
  for (const auto& [character, source] : written) characters.try_emplace(character, source);
}

/// Characters that are drawn over a letter: combining marks, and accents that stand alone.
bool IsMark(char32_t character) {
  return IsCombiningMark(character) || CombiningForm(character).has_value();
}

/// Adds the contours of `mark` to `letter`, placed by `toLetter` between their glyph spaces of an
/// em of 1, and then `shift` program units along the baseline.
void AddPlaced(const OutlineGlyph& mark, const Matrix& toLetter, double shift,
               OutlineGlyph& letter) {
  const Matrix toUnits = Matrix::Scaling(1.0 / kProgramUnitsPerEm, 1.0 / kProgramUnitsPerEm)
                             .Concat(toLetter)
                             .Concat(Matrix::Scaling(kProgramUnitsPerEm, kProgramUnitsPerEm))
                             .Concat(Matrix::Translation(shift, 0));
  for (const Contour& contour : mark.contours) {
    Contour& placed = letter.contours.emplace_back();
    for (const OutlinePoint& point : contour) {
      const PointD at =
          toUnits.Map(PointD{static_cast<double>(point.x), static_cast<double>(point.y)});
      placed.push_back({Round<int16_t>(at.x), Round<int16_t>(at.y), point.onCurve});
    }
  }
}

/// Whether the font's dictionary names a program, as its descriptor or its descendant's does: a
/// font without one is not embedded.
bool NamesProgram(pdf_obj* dictionary) {
  pdf_obj* descriptor = Lookup(dictionary, "FontDescriptor");
  if (!descriptor) {
    descriptor =
        Lookup(Call(pdf_array_get, Lookup(dictionary, "DescendantFonts"), 0), "FontDescriptor");
  }
  return std::ranges::any_of(std::array{"FontFile", "FontFile2", "FontFile3"},
                             [&](const char* key) { return Lookup(descriptor, key) != nullptr; });
}

}  // namespace

ResourceId FontCatalog::Add(pdf_font_desc* font, pdf_obj* dictionary) {
  if (const auto known = ids_.find(font); known != ids_.end()) return known->second;
  fonts_.push_back(Describe(font, dictionary, EmbeddingRights(*font, dictionary)));
  SetOutputFace(fonts_.back(), carriesPrograms_);
  return ids_[font] = static_cast<ResourceId>(fonts_.size() - 1);
}

void FontCatalog::SetCarriesPrograms(bool carries) {
  if (carries == carriesPrograms_) return;
  carriesPrograms_ = carries;
  for (FontInfo& font : fonts_) SetOutputFace(font, carries);
  facesByFont_.clear();
  advances_.clear();
}

const FontInfo* FontCatalog::Find(ResourceId id) const {
  return id < fonts_.size() ? &fonts_[id] : nullptr;
}

ResourceId FontCatalog::Emboldened(ResourceId id) {
  const FontInfo* font = Find(id);
  if (!font || font->bold) return id;
  const auto [known, isNew] = emboldened_.try_emplace(id, id);
  if (!isNew) return known->second;
  FontInfo bold = *font;
  bold.bold = bold.emboldened = true;
  SetOutputFace(bold, carriesPrograms_);
  fonts_.push_back(std::move(bold));
  return known->second = static_cast<ResourceId>(fonts_.size() - 1);
}

float FontCatalog::OutputAdvance(ResourceId id, std::u32string_view text, int drawn) {
  // Text is measured a glyph at a time, and most glyphs are one character that needs no shaping.
  if (text.size() != 1 || TakesForms(text.front())) return MeasureOutput(id, text, drawn);
  const uint64_t key = static_cast<uint64_t>(id) << 32U | text.front();
  if (const auto known = advances_.find(key); known != advances_.end()) return known->second;
  // Measuring may let a font join a face, which forgets what was measured.
  const float advance = MeasureOutput(id, text, drawn);
  advances_.emplace(key, advance);
  return advance;
}

float FontCatalog::MeasureOutput(ResourceId id, std::u32string_view text, int drawn) {
  if (Face* face = FaceOf(id)) {
    // A reader that shapes the text draws the form or the ligature that the page draws.
    if (drawn >= 0 && std::ranges::any_of(text, TakesForms)) {
      ShapedOf(*face);
      const auto shaped = face->shapedAdvances.find({fonts_[id].font->font, drawn});
      if (shaped != face->shapedAdvances.end())
        return static_cast<float>(shaped->second) / kProgramUnitsPerEm;
    }
    return AdvanceIn(*face, text).value_or(0);
  }
  const FontInfo* font = Find(id);
  // No face of this system tells how wide a reader's own draws it: the PDF's width stands.
  if (!font || font->uncarried) return 0;
  return FamilyAdvance(font->family, font->bold, font->italic, text);
}

std::optional<float> FontCatalog::AdvanceIn(const Face& face, std::u32string_view text) {
  // A reader shapes the characters as the output writes them.
  std::u32string written;
  if (!face.ligatures.empty()) {
    written = CleanText(text);
    if (written.size() > 1) text = written;
  }
  int64_t units = 0;
  for (size_t at = 0; at < text.size(); ++at) {
    if (const auto* ligature = LongestLigature(face.ligatures, text.substr(at))) {
      units += ligature->second.advance;
      at += ligature->first.size() - 1;
      continue;
    }
    const char32_t character = text[at];
    const auto found = face.characters.find(character);
    if (found == face.characters.end() && character != U' ') return std::nullopt;
    units += found == face.characters.end() ? kMadeUpSpace : found->second.advance;
  }
  return static_cast<float>(units) / kProgramUnitsPerEm;
}

std::optional<TextExtent> FontCatalog::MeasureCarried(std::string_view name, bool bold, bool italic,
                                                      std::u32string_view text) {
  // The first font of the document in the style asked for, else the first in any style.
  std::optional<std::pair<bool, ResourceId>> best;
  for (const auto& [id, face] : facesByFont_) {
    if (!face || face->name != name) continue;
    const bool other = fonts_[id].bold != bold || fonts_[id].italic != italic;
    if (!best || std::pair(other, id) < *best) best = {other, id};
  }
  if (!best) return std::nullopt;
  // A space that the face lacks is the one that its program is given.
  const std::optional advance = AdvanceIn(*facesByFont_.at(best->second), text);
  if (!advance) return std::nullopt;
  const FontMetrics& metrics = fonts_[best->second].metrics;
  return TextExtent{.width = *advance,
                    .height = static_cast<double>(metrics.ascent - metrics.descent) / kUnitsPerEm};
}

bool FontCatalog::TakeDrawnCharacter(ResourceId id, char32_t character, int drawn, float advance) {
  Face* face = FaceOf(id);
  // Letters that take forms are drawn as the pages shape them, and a blank needs no glyph.
  if (!face || drawn < 0 || IsBlank(character) || TakesForms(character) || !IsUsable(character) ||
      face->drawnByPage.contains(character)) {
    return true;
  }
  pdf_font_desc* const font = fonts_[id].font.Get();
  const auto known = face->characters.find(character);
  const bool has = known != face->characters.end();
  // Of several codes of a character, the codes give the glyph of the lowest, which a subset may
  // have left out while the page draws another; a glyph that draws, as a small capital may beside
  // the letter, stays, and so does that of another program of the face.
  if (has && (face->program || known->second.font->font != font->font ||
              known->second.glyph == drawn || !DrawsNothing(known->second))) {
    face->drawnByPage.insert(character);
    return true;
  }
  if (face->program) return false;
  const GlyphSource source{font, drawn, Round<uint16_t>(advance * kProgramUnitsPerEm), true};
  if (DrawsNothing(source)) {
    if (has) face->drawnByPage.insert(character);
    return has;
  }
  face->characters.insert_or_assign(character, source);
  face->drawnByPage.insert(character);
  // What was measured before measured another glyph, or none.
  advances_.clear();
  return true;
}

ResourceId FontCatalog::Uncarried(ResourceId id) {
  const FontInfo* font = Find(id);
  if (!font || !font->mayEmbed) return id;
  const auto [known, isNew] = uncarried_.try_emplace(id, id);
  if (!isNew) return known->second;
  FontInfo apart = *font;
  apart.uncarried = true;
  apart.family = NameApart(apart);
  // A face made later keeps off the name too.
  namesLeft_.insert(apart.family);
  SetOutputFace(apart, carriesPrograms_);
  fonts_.push_back(std::move(apart));
  return known->second = static_cast<ResourceId>(fonts_.size() - 1);
}

std::string FontCatalog::NameApart(const FontInfo& font) {
  // A reader finds a program by its name in any style where it has none in the run's own.
  const auto isFree = [&](const std::string& name) {
    return std::ranges::none_of(
        namesTaken_, [&](const auto& taken) { return std::get<0>(taken.first) == name; });
  };
  if (isFree(font.name)) return font.name;
  for (int number = 2;; ++number) {
    std::string numbered = font.FaceName() + ' ' + std::to_string(number);
    if (isFree(numbered)) return numbered;
  }
}

std::string_view FontCatalog::OutputName(ResourceId id) {
  if (const Face* face = FaceOf(id)) return face->name;
  const FontInfo* font = Find(id);
  return font ? std::string_view(font->FaceName()) : std::string_view();
}

HRESULT FontCatalog::WriteProgram(ResourceId id, IStream& program) {
  Face* face = FaceOf(id);
  if (!face) return S_FALSE;
  if (!face->program) face->program = BuildProgram(fonts_[id], *face);
  if (face->program->empty()) return S_FALSE;
  uint32_t written = 0;
  RETURN_IF_FAILED(
      program.Write(face->program->data(), static_cast<uint32_t>(face->program->size()), &written));
  return written == face->program->size() ? S_OK : E_FAIL;
}

FontCatalog::Face* FontCatalog::FaceOf(ResourceId id) {
  const FontInfo* font = Find(id);
  if (!font) return nullptr;
  const auto [known, isNewFont] = facesByFont_.try_emplace(id);
  if (isNewFont && font->mayEmbed) known->second = &FaceOf(*font);
  return known->second;
}

FontCatalog::Face& FontCatalog::FaceOf(const FontInfo& font) {
  const FaceKey key = FaceKeyOf(font, renamesSharedFaces_);
  const auto [entry, isNew] = faces_.try_emplace({key, font.emboldened});
  Face& face = entry->second;
  // The first font goes first, so that its glyphs win where another has the same characters. One
  // that the search of the document has missed joins while the program is still to be built. A
  // damaged font adds what it can, and a font that the face has adds nothing again.
  const auto add = [&](pdf_font_desc* source, pdf_obj* dictionary) {
    const std::pair entry{source, dictionary};
    if (std::ranges::find(face.fonts, entry) != face.fonts.end()) return;
    Attempt([&] {
      const FontCodes& codes = CodesOf(*source, dictionary);
      AddCharacters(*source, codes, face.characters);
      AddLigatures(*source, codes, face.ligatures);
      AddPrivateCharacters(key, *source, codes, face);
    });
    face.fonts.push_back(entry);
    // A font that joins may show a character in place of another font's.
    advances_.clear();
  };
  if (!face.program) add(font.font.Get(), font.dictionary.Get());
  if (isNew) {
    const auto [first, last] = DocumentFonts().equal_range(key);
    for (auto other = first; other != last; ++other)
      add(other->second.first.Get(), other->second.second.Get());
    face.name = NameOfFace(font);
  }
  if (!face.program) AddCharactersAsWritten(face.characters);
  return face;
}

void FontCatalog::AddPrivateCharacters(const FaceKey& key, pdf_font_desc& font,
                                       const FontCodes& codes, Face& face) {
  PrivateCharacters& own =
      privateCharacters_.try_emplace(key, PrivateCharacters{{}, kFirstPrivateCharacter})
          .first->second;
  for (const auto& [glyph, width] : UntoldGlyphs(codes)) {
    const std::pair drawn{static_cast<const fz_font*>(font.font), glyph};
    auto known = own.byGlyph.find(drawn);
    if (known == own.byGlyph.end()) {
      // Only a glyph that the program can draw: a blank one stays a code of no character.
      const GlyphSource source{&font, glyph, width, true};
      if (DrawsNothing(source)) continue;
      while (own.next <= kLastPrivateCharacter && face.characters.contains(own.next)) ++own.next;
      if (own.next > kLastPrivateCharacter) return;
      known = own.byGlyph.emplace(drawn, own.next++).first;
    }
    face.characters.try_emplace(known->second, GlyphSource{&font, glyph, width, true});
  }
}

char32_t FontCatalog::PrivateCharacter(ResourceId id, int glyph) {
  if (!FaceOf(id)) return 0;
  const FontInfo& font = fonts_[id];
  const auto face = privateCharacters_.find(FaceKeyOf(font, renamesSharedFaces_));
  if (face == privateCharacters_.end()) return 0;
  const auto found = face->second.byGlyph.find({font.font->font, glyph});
  return found == face->second.byGlyph.end() ? 0 : found->second;
}

std::string FontCatalog::NameOfFace(const FontInfo& font) {
  const FaceKey key = FaceKeyOf(font, renamesSharedFaces_);
  const bool bold = std::get<1>(key);
  const bool italic = std::get<2>(key);
  // A reader finds a program by its name and style alone: another face's program there would
  // draw these runs.
  const auto isFree = [&](const std::string& name) {
    const auto taken = namesTaken_.find({name, bold, italic});
    const bool takenByOther = taken != namesTaken_.end() && taken->second != key;
    return !takenByOther && !(renamesSharedFaces_ && namesLeft_.contains(name));
  };
  const auto take = [&](std::string name) {
    namesTaken_.try_emplace({name, bold, italic}, key);
    return name;
  };
  const std::string& faceName = font.FaceName();
  if (isFree(faceName)) return take(faceName);
  // The PDF's own name of the font, which tells it from its family, else the family numbered.
  if (isFree(font.name)) return take(font.name);
  for (int number = 2;; ++number) {
    std::string numbered = faceName + ' ' + std::to_string(number);
    if (isFree(numbered)) return take(std::move(numbered));
  }
}

const FontCodes& FontCatalog::CodesOf(pdf_font_desc& font, pdf_obj* dictionary) {
  const auto known = codes_.find(&font);
  if (known != codes_.end()) return known->second;
  return codes_.emplace(&font, ReadFontCodes(font, dictionary)).first->second;
}

std::string FontCatalog::BuildProgram(const FontInfo& font, Face& face) {
  std::map<char32_t, OutlineGlyph> glyphs;
  bool drawsAnything = false;
  for (const auto& [character, source] : face.characters) {
    ThrowIfCancelled();
    OutlineGlyph glyph = OutlineOf(source);
    if (font.emboldened) Embolden(glyph, kEmboldening);
    // Another font can still show a character whose outline the engine cannot read, but none
    // shows one of the private use area as the PDF does: a blank glyph there stays a blank.
    if (glyph.contours.empty() && !IsBlank(character) && !IsPrivateUse(character)) continue;
    drawsAnything |= !glyph.contours.empty();
    glyphs.emplace(character, std::move(glyph));
  }
  if (!drawsAnything) return {};
  AddComposedGlyphs(face, font.emboldened, glyphs);
  glyphs.try_emplace(U' ', OutlineGlyph{{}, kMadeUpSpace});
  if ((font.font->flags & PDF_FD_SYMBOLIC) != 0) AddSymbolCodes(glyphs);
  const FaceDescription description{
      .family = face.name,
      .bold = font.bold,
      .italic = font.italic,
      .ascent = Round<int16_t>(font.metrics.ascent * kProgramUnitsPerEm / kUnitsPerEm),
      .descent = Round<int16_t>(font.metrics.descent * kProgramUnitsPerEm / kUnitsPerEm),
      .italicAngle = font.font->italic_angle,
      .fixedPitch = (font.font->flags & kFixedPitch) != 0,
      .embeddingRights = font.embeddingRights};
  ShapedGlyphs shaped = ShapedGlyphsOf(face, glyphs);
  if (font.emboldened) {
    for (auto& [letter, glyph] : shaped.forms) Embolden(glyph, kEmboldening);
    for (auto& [letters, glyph] : shaped.ligatures) Embolden(glyph, kEmboldening);
    for (OutlineGlyph& glyph : shaped.variantGlyphs) Embolden(glyph, kEmboldening);
  }
  return WriteTrueType(description, glyphs, shaped);
}

void FontCatalog::AddComposedGlyphs(const Face& face, bool emboldened,
                                    std::map<char32_t, OutlineGlyph>& glyphs) {
  for (const auto& [key, marks] : Accents().Compositions()) {
    ThrowIfCancelled();
    const auto& [program, letterGlyph, text] = key;
    const auto letterFont = std::ranges::find(face.fonts, program, [](const auto& font) {
      return static_cast<const fz_font*>(font.first->font);
    });
    if (letterFont == face.fonts.end()) continue;
    std::vector<std::pair<OutlineGlyph, Matrix>> placed;
    for (const PlacedMark& mark : marks) {
      pdf_font_desc* source = CarriedFontOf(mark.program);
      if (!source) break;
      placed.emplace_back(OutlineOf({source, mark.glyph}), mark.toLetter);
    }
    // The marks that the letter's character takes in come first; each further one stays a
    // character of its own, which follows the letter with no width and is drawn back over it.
    if (placed.size() != marks.size() || text.size() - 1 > placed.size()) continue;
    const size_t takenIn = placed.size() - (text.size() - 1);
    const GlyphSource letter{letterFont->first, letterGlyph,
                             AdvanceOf(face, *letterFont->first, letterGlyph)};
    std::vector<std::pair<char32_t, OutlineGlyph>> composed;
    composed.emplace_back(text[0], OutlineOf(letter));
    for (size_t i = 0; i < placed.size(); ++i) {
      const auto& [mark, toLetter] = placed[i];
      if (i >= takenIn) composed.emplace_back(text[i - takenIn + 1], OutlineGlyph{});
      AddPlaced(mark, toLetter, i < takenIn ? 0 : -letter.advance, composed.back().second);
    }
    for (auto& [character, glyph] : composed) {
      if (glyphs.contains(character) || glyph.contours.empty()) continue;
      if (emboldened) Embolden(glyph, kEmboldening);
      glyphs.emplace(character, std::move(glyph));
    }
  }
}

uint16_t FontCatalog::AdvanceOf(const Face& face, pdf_font_desc& font, int glyph) {
  const auto shown = std::ranges::find_if(face.characters, [&](const auto& entry) {
    return entry.second.font == &font && entry.second.glyph == glyph;
  });
  if (shown != face.characters.end()) return shown->second.advance;
  uint16_t advance = 0;
  Attempt([&] {
    advance = Round<uint16_t>(Call(fz_advance_glyph, font.font, glyph, 0) * kProgramUnitsPerEm);
  });
  return advance;
}

const DocumentAccents& FontCatalog::Accents() {
  if (documentAccents_) return *documentAccents_;
  // Most documents draw no mark apart from its letter, and most pages draw their text in fonts
  // that have no marks: only the pages that may draw in a font that has one are read again.
  std::map<FontObject, const DocumentFont*> carried;
  for (const auto& [key, font] : DocumentFonts())
    carried.try_emplace(FontObjectOf(font.second.Get()), &font);
  std::map<FontObject, bool> hasMarks;
  const auto sought = [&](pdf_obj* dictionary) {
    const auto [known, isNew] = hasMarks.try_emplace(FontObjectOf(dictionary), false);
    if (isNew) {
      const auto font = carried.find(known->first);
      known->second = font != carried.end() && HasMarks(*font->second);
    }
    return known->second;
  };
  const std::vector<int> pages = PagesDrawingFonts(document_, sought);
  const bool anyMarks = std::ranges::any_of(hasMarks, [](const auto& font) { return font.second; });
  documentAccents_ = anyMarks ? DocumentAccents(document_, pages) : DocumentAccents();
  return *documentAccents_;
}

bool FontCatalog::HasMarks(const DocumentFont& carried) {
  pdf_font_desc& font = *carried.first;
  bool has = false;
  Attempt([&] {
    has = std::ranges::any_of(
        CodesOf(font, carried.second.Get()).codes, [&font](const FontCode& code) {
          return code.shown && IsMark(code.character) && !DrawsNothing({&font, code.glyph});
        });
  });
  return has;
}

pdf_font_desc* FontCatalog::CarriedFontOf(const fz_font* program) {
  for (const auto& [key, entry] : DocumentFonts()) {
    if (entry.first->font == program) return entry.first.Get();
  }
  for (const FontInfo& font : fonts_) {
    if (font.mayEmbed && font.font->font == program) return font.font.Get();
  }
  return nullptr;
}

ShapedGlyphs FontCatalog::ShapedGlyphsOf(Face& face, std::map<char32_t, OutlineGlyph>& glyphs) {
  ShapedGlyphs shaped;
  // A ligature from the letters of the character map. A letter that the face draws only within
  // ligatures gets a blank as wide as the ligature there, so that a reader keeps the letters in
  // this face and reaches the ligature.
  const auto addLigature = [&](const std::vector<FormedLetter>& letters, OutlineGlyph glyph) {
    for (const FormedLetter& letter : letters) {
      if (!IsBlank(letter.letter))
        glyphs.try_emplace(letter.letter, OutlineGlyph{{}, glyph.advance});
    }
    shaped.ligatures.emplace(letters, std::move(glyph));
  };
  for (const auto& [letters, source] : ShapedOf(face)) {
    ThrowIfCancelled();
    OutlineGlyph glyph = OutlineOf(source);
    if (glyph.contours.empty()) continue;
    if (letters.size() == 1) {
      // A form is reached from the letter's glyph in the character map.
      if (glyphs.contains(letters[0].letter)) shaped.forms.emplace(letters[0], std::move(glyph));
      continue;
    }
    addLigature(letters, std::move(glyph));
  }
  for (const auto& [text, source] : face.ligatures) {
    ThrowIfCancelled();
    OutlineGlyph glyph = OutlineOf(source);
    if (glyph.contours.empty()) continue;
    std::vector<FormedLetter> letters;
    for (const char32_t character : text) letters.push_back({character});
    if (!shaped.ligatures.contains(letters)) addLigature(letters, std::move(glyph));
  }
  // A variant that several contexts draw is one glyph.
  std::map<std::pair<const fz_font*, int>, size_t> variantPlaces;
  for (const auto& [context, source] : face.variants) {
    ThrowIfCancelled();
    const auto [place, isNew] =
        variantPlaces.try_emplace({source.font->font, source.glyph}, shaped.variantGlyphs.size());
    if (isNew) {
      OutlineGlyph glyph = OutlineOf(source);
      if (glyph.contours.empty()) {
        variantPlaces.erase(place);
        continue;
      }
      shaped.variantGlyphs.push_back(std::move(glyph));
    }
    shaped.variants.emplace(context, place->second);
  }
  return shaped;
}

const std::map<std::vector<FormedLetter>, GlyphSource>& FontCatalog::ShapedOf(Face& face) {
  if (face.shaped) return *face.shaped;
  face.shaped.emplace();
  if (!std::ranges::any_of(face.characters,
                           [](const auto& entry) { return TakesForms(entry.first); })) {
    return *face.shaped;
  }
  if (!documentForms_) documentForms_.emplace(document_);
  // What each font of the face drew, counted together, so that the glyph drawn beside the most
  // different neighbours wins; of glyphs drawn so as often, that of the font that joined the face
  // first, and not of the font that the memory of this run happens to hold first. A font is known
  // by its place in the face.
  using Drawn = std::pair<size_t, int>;
  std::map<std::vector<FormedLetter>, std::map<Drawn, int>> counts;
  for (size_t index = 0; index < face.fonts.size(); ++index) {
    const DrawnForms* drawn = documentForms_->Of(face.fonts[index].first->font);
    if (!drawn) continue;
    for (const auto& [letters, glyphCounts] : drawn->glyphs) {
      for (const auto& [glyph, count] : glyphCounts) counts[letters][{index, glyph}] += count;
    }
  }
  std::map<size_t, std::map<int, uint16_t>> widths;
  for (const auto& [letters, drawnCounts] : counts) {
    const auto most = std::ranges::max_element(
        drawnCounts, [](const auto& a, const auto& b) { return a.second < b.second; });
    const auto [index, glyph] = most->first;
    pdf_font_desc* const source = face.fonts[index].first;
    pdf_obj* const dictionary = face.fonts[index].second;
    if (letters.size() == 1) {
      const auto mapped = face.characters.find(letters[0].letter);
      if (mapped == face.characters.end() ||
          (mapped->second.font->font == source->font && mapped->second.glyph == glyph)) {
        continue;
      }
    }
    const auto known = widths.try_emplace(index);
    std::map<int, uint16_t>& shown = known.first->second;
    if (known.second) Attempt([&] { shown = ShownWidths(CodesOf(*source, dictionary)); });
    const auto width = shown.find(glyph);
    if (width == shown.end()) continue;
    face.shaped->emplace(letters, GlyphSource{source, glyph, width->second, true});
    // Where the page draws a variant of the form beside particular letters, the reader draws the
    // form's own glyph, and so advances by its width.
    face.shapedAdvances.insert_or_assign(std::pair{source->font, glyph}, width->second);
    for (const auto& [drawn, count] : drawnCounts) {
      face.shapedAdvances.try_emplace(std::pair{face.fonts[drawn.first].first->font, drawn.second},
                                      width->second);
    }
  }
  AddVariants(face, widths);
  return *face.shaped;
}

void FontCatalog::AddVariants(Face& face, std::map<size_t, std::map<int, uint16_t>>& widths) {
  // The glyph that a reader draws for a letter in its form without the variants.
  const auto own = [&](const FormedLetter& letter) -> const GlyphSource* {
    const auto form = face.shaped->find({letter});
    if (form != face.shaped->end()) return &form->second;
    const auto mapped = face.characters.find(letter.letter);
    return mapped == face.characters.end() ? nullptr : &mapped->second;
  };
  std::map<LetterContext, std::map<std::pair<size_t, int>, int>> counts;
  for (size_t index = 0; index < face.fonts.size(); ++index) {
    const DrawnForms* drawn = documentForms_->Of(face.fonts[index].first->font);
    if (!drawn) continue;
    for (const auto& [context, glyphCounts] : drawn->contexts) {
      for (const auto& [glyph, count] : glyphCounts) counts[context][{index, glyph}] += count;
    }
  }
  for (const auto& [context, drawnCounts] : counts) {
    const GlyphSource* const usual = own(context.letter);
    if (!usual) continue;
    const auto most = std::ranges::max_element(
        drawnCounts, [](const auto& a, const auto& b) { return a.second < b.second; });
    const size_t index = most->first.first;
    const int glyph = most->first.second;
    pdf_font_desc* const source = face.fonts[index].first;
    if (usual->font->font == source->font && usual->glyph == glyph) continue;
    const auto known = widths.try_emplace(index);
    std::map<int, uint16_t>& shown = known.first->second;
    if (known.second)
      Attempt([&] { shown = ShownWidths(CodesOf(*source, face.fonts[index].second)); });
    const auto width = shown.find(glyph);
    if (width == shown.end()) continue;
    face.variants.emplace(context, GlyphSource{source, glyph, width->second, true});
    // The reader draws the variant there, as wide as the page shows it.
    face.shapedAdvances.insert_or_assign(std::pair{source->font, glyph}, width->second);
  }
}

const std::multimap<FontCatalog::FaceKey, FontCatalog::DocumentFont>& FontCatalog::DocumentFonts() {
  if (documentFonts_) return *documentFonts_;
  documentFonts_.emplace();
  std::vector<int> formsSeen;
  int pages = 0;
  Attempt([&] { pages = Call(pdf_count_pages, document_); });
  for (int index = 0; index < pages; ++index) {
    Attempt([&] {
      pdf_obj* page = Call(pdf_lookup_page_obj, document_, index);
      AddResourceFonts(Call(pdf_dict_get_inheritable, page, PDF_NAME(Resources)), formsSeen, 0);
      AddAppearanceFonts(Lookup(page, "Annots"), formsSeen);
    });
  }
  Attempt([&] {
    AddResourceFonts(Lookup(Call(pdf_trailer, document_), "Root/AcroForm/DR"), formsSeen, 0, false);
  });
  return *documentFonts_;
}

void FontCatalog::AddAppearanceFonts(pdf_obj* annotations, std::vector<int>& formsSeen) {
  for (int i = 0; i < Call(pdf_array_len, annotations); ++i) {
    pdf_obj* normal = Lookup(Call(pdf_array_get, annotations, i), "AP/N");
    if (Call(pdf_is_stream, normal)) {
      AddFormFonts(normal, formsSeen, 0);
      continue;
    }
    // One appearance for each state.
    for (int k = 0; k < Call(pdf_dict_len, normal); ++k)
      AddFormFonts(Call(pdf_dict_get_val, normal, k), formsSeen, 0);
  }
}

void FontCatalog::AddFormFonts(pdf_obj* form, std::vector<int>& formsSeen, int depth) {
  const int number = Call(pdf_to_num, form);
  if (!Call(pdf_is_stream, form) || std::ranges::count(formsSeen, number) > 0) return;
  formsSeen.push_back(number);
  AddResourceFonts(Lookup(form, "Resources"), formsSeen, depth + 1);
}

void FontCatalog::AddResourceFonts(pdf_obj* resources, std::vector<int>& formsSeen, int depth,
                                   bool drawn) {
  if (!resources || depth > kDeepestForm) return;
  pdf_obj* fonts = Lookup(resources, "Font");
  for (int i = 0; i < Call(pdf_dict_len, fonts); ++i) {
    Attempt([&] {
      pdf_obj* dictionary = Call(pdf_dict_get_val, fonts, i);
      // A form's default fonts are mostly standard ones that the PDF leaves to the reader, which
      // the engine would measure glyph by glyph to load.
      if (!drawn && !NamesProgram(dictionary)) return;
      FontDescRef font(Call(pdf_load_font, document_, resources, dictionary));
      const uint16_t rights = EmbeddingRights(*font, dictionary);
      const FontInfo info = Describe(font.Get(), dictionary, rights);
      // Only the fonts that the output may carry share their glyphs with others of their face.
      if (!MayEmbed(*font, rights)) {
        if (drawn) namesLeft_.insert(info.family);
        return;
      }
      documentFonts_->emplace(FaceKeyOf(info, renamesSharedFaces_),
                              DocumentFont{std::move(font), ObjectRef::Keep(dictionary)});
    });
  }
  pdf_obj* objects = Lookup(resources, "XObject");
  for (int i = 0; i < Call(pdf_dict_len, objects); ++i) {
    pdf_obj* object = Call(pdf_dict_get_val, objects, i);
    if (Call(pdf_name_eq, Lookup(object, "Subtype"), PDF_NAME(Form)))
      AddFormFonts(object, formsSeen, depth);
  }
}

}  // namespace foliant::standalone
