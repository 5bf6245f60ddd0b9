#pragma once

#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "host/content_services.h"
#include "standalone/fonts/drawn_accents.h"
#include "standalone/fonts/drawn_forms.h"
#include "standalone/fonts/font_glyphs.h"
#include "standalone/fonts/output_metrics.h"
#include "standalone/pdf/engine.h"

namespace foliant::standalone {

struct FontInfo {
  FontDescRef font;
  /// Null for a font that is not among the resources of the content that uses it.
  ObjectRef dictionary;
  /// The base name without a subset tag; never empty.
  std::string name;
  /// The family that can stand in for the font; empty when there is none.
  std::string family;
  bool bold = false;
  bool italic = false;
  /// The licence bits of the font's program.
  uint16_t embeddingRights = 0;
  /// The output may carry a program rebuilt from the font's: the PDF holds it, its licence lets an
  /// edited document carry it, and the output carries programs.
  bool mayEmbed = false;
  FontMetrics metrics;
  /// A plain font standing in for itself bold, as text painted twice a hair apart shows it: its
  /// program has thicker outlines.
  bool emboldened = false;
  /// The output never carries its program, as it stands for text that the program cannot draw.
  bool uncarried = false;

  /// What the output calls the font when it carries the font's program.
  const std::string& FaceName() const { return family.empty() ? name : family; }
};

/// The fonts of one PDF file, numbered in the order in which its pages first use them.
class FontCatalog final : public CarriedFaces {
 public:
  explicit FontCatalog(pdf_document* document) : document_(document) {}
  ~FontCatalog() = default;

  pdf_document* Document() const { return document_; }

  /// The same id for every use of one font.
  ResourceId Add(pdf_font_desc* font, pdf_obj* dictionary);
  /// Whether the output carries the programs of the fonts that it may; one that carries none draws
  /// every font in the face that stands in for its family, and text is measured there. Set it
  /// before the pages are read: it changes the fonts known so far, not text already measured.
  void SetCarriesPrograms(bool carries);
  /// Whether a face whose family is also that of a font that the output does not carry travels
  /// under a name of its own, for readers that draw a face by the program that the output carries,
  /// or under the family's, for those that may draw every run in a face of their own system and
  /// would find none by another name. The first kind also draws each font of a family from its
  /// own program, the second draws a family from one. Set it before the pages are read.
  void SetRenamesSharedFaces(bool renames) { renamesSharedFaces_ = renames; }
  /// Null for an unknown id. The entry stays in place for as long as the catalog lives.
  const FontInfo* Find(ResourceId id) const;
  /// The font that shows the text of `id` bold: a bold font itself, else the same font as a bold
  /// face of its family, made once. An unknown id stays.
  ResourceId Emboldened(ResourceId id);

  /// What the output font advances by for `text`, in ems: the rebuilt program's where the font may
  /// be embedded, else that of the face that stands in for its family; 0 when neither is known.
  /// `drawn`, the glyph of the font's program that the page draws for the text, counts where the
  /// rebuilt program shapes the text into it.
  float OutputAdvance(ResourceId id, std::u32string_view text, int drawn = -1);
  /// The character of the private use area that the rebuilt program of the font's face gives
  /// `glyph` of the font's program, which the PDF shows by a code that tells no character; 0 where
  /// the font's program does not travel or the glyph has a character.
  char32_t PrivateCharacter(ResourceId id, int glyph);
  /// The page draws `character` in the font by `drawn`, a glyph of the font's program, as an
  /// ActualText may tell of a glyph that its codes give another character or none, or as one of
  /// several codes of the character draws. Where the face that carries the font has no glyph for
  /// the character, or one of the same program that the page does not draw for it, and the face's
  /// program is still to be built, the face takes the glyph that the page draws, `advance` ems
  /// wide: a reader then draws the character from the program that the run names as the page
  /// does. False where the carried program cannot draw the character: it is built without it, or
  /// the glyph shows nothing.
  bool TakeDrawnCharacter(ResourceId id, char32_t character, int drawn, float advance);
  /// The font that shows the text of `id` that the program carried for it cannot draw: the same
  /// font, not carried, under a name that no carried program goes by, so that a reader draws the
  /// text in a face of its own system. An id that is not carried stays. Made once.
  ResourceId Uncarried(ResourceId id);
  /// What the output calls the font: where it carries the font's program, the name of that program,
  /// else FontInfo::FaceName. Empty for an unknown id.
  std::string_view OutputName(ResourceId id);
  /// Among the faces made so far for the fonts that the output may carry.
  std::optional<TextExtent> MeasureCarried(std::string_view name, bool bold, bool italic,
                                           std::u32string_view text) override;
  /// As IContentServices::WriteFontProgram. The fonts that share a face name and style share one
  /// program, so that subsets of one font do not hide each other's glyphs; each is built once.
  HRESULT WriteProgram(ResourceId id, IStream& program);

 private:
  /// Face name, bold, italic.
  using FaceKey = std::tuple<std::string, bool, bool>;
  /// The program and the dictionary that tells which codes show it.
  using DocumentFont = std::pair<FontDescRef, ObjectRef>;
  /// Of the fonts whose outlines it takes, and whether it thickens them.
  using OwnFaceKey = std::pair<FaceKey, bool>;

  /// The characters of the private use area that a face and its emboldened twin give the glyphs
  /// that its fonts show without a character, by the program and the glyph.
  struct PrivateCharacters {
    std::map<std::pair<const fz_font*, int>, char32_t> byGlyph;
    char32_t next;
  };

  struct Face {
    /// What the program and the runs that it draws are called.
    std::string name;
    std::map<char32_t, GlyphSource> characters;
    /// The glyphs that show several characters at once, by the text that the output writes for
    /// them, which a reader shapes into them.
    std::map<std::u32string, GlyphSource> ligatures;
    /// The characters whose glyph in `characters` is one that the pages draw for them.
    std::set<char32_t> drawnByPage;
    /// Every font that adds to the face, with its dictionary.
    std::vector<std::pair<pdf_font_desc*, pdf_obj*>> fonts;
    /// For letters in their forms, and for ligatures, the glyph that the pages draw beside the most
    /// different neighbours where it is not that of the character map. Found at the first need.
    std::optional<std::map<std::vector<FormedLetter>, GlyphSource>> shaped;
    /// For letters whose form the pages draw as a variant that fits the letters that it joins, the
    /// variant, found with `shaped`.
    std::map<LetterContext, GlyphSource> variants;
    /// The advances of the glyphs of `shaped`, by the program and the glyph that the page draws
    /// for the same letters in the same forms.
    std::map<std::pair<const fz_font*, int>, uint16_t> shapedAdvances;
    /// Built at the first request; empty when no glyph can be shown.
    std::optional<std::string> program;
  };

  float MeasureOutput(ResourceId id, std::u32string_view text, int drawn);
  /// Empty where the face lacks a character; a space that it lacks is made up, as its program's.
  /// The characters of a ligature of the face advance by its glyph.
  static std::optional<float> AdvanceIn(const Face& face, std::u32string_view text);
  /// Null for a font whose program may not be embedded.
  Face* FaceOf(ResourceId id);
  /// Read at the first need. `dictionary`, the font's, may be null.
  const FontCodes& CodesOf(pdf_font_desc& font, pdf_obj* dictionary);
  Face& FaceOf(const FontInfo& font);
  void AddPrivateCharacters(const FaceKey& key, pdf_font_desc& font, const FontCodes& codes,
                            Face& face);
  /// The face name of `font`, unless the runs of a font that the output does not carry take that
  /// name: a reader finds a program by the name alone, and would draw those runs from one that
  /// lacks their characters.
  std::string NameOfFace(const FontInfo& font);
  /// A name for the text of `font` that its carried program cannot draw, which no program takes.
  std::string NameApart(const FontInfo& font);
  std::string BuildProgram(const FontInfo& font, Face& face);
  const std::map<std::vector<FormedLetter>, GlyphSource>& ShapedOf(Face& face);
  /// The variants of forms that the pages draw beside particular neighbours, from what each font
  /// of the face drew; `widths` holds the shown widths of the fonts by their place in the face.
  void AddVariants(Face& face, std::map<size_t, std::map<int, uint16_t>>& widths);
  /// The outlines of the glyphs of ShapedOf and of the face's ligatures for the program of
  /// `glyphs`, to which it adds the letters that only ligatures draw.
  ShapedGlyphs ShapedGlyphsOf(Face& face, std::map<char32_t, OutlineGlyph>& glyphs);
  /// Glyphs for the characters that the pages draw as a letter of the face with marks over it, from
  /// the glyphs of the letter and of the marks, where the face has none of its own.
  void AddComposedGlyphs(const Face& face, bool emboldened,
                         std::map<char32_t, OutlineGlyph>& glyphs);
  /// In program units: as wide as the face shows `glyph` of `font`, else as its program says.
  static uint16_t AdvanceOf(const Face& face, pdf_font_desc& font, int glyph);
  /// Read at the first need, and only where some font that the output may carry draws a mark.
  const DocumentAccents& Accents();
  /// Whether the font has a glyph for an accent or another mark that its codes can show.
  bool HasMarks(const DocumentFont& carried);
  /// Of the fonts that the output may carry, the one whose program is `program`; null for none.
  pdf_font_desc* CarriedFontOf(const fz_font* program);
  /// Every font of the document that the output may carry, by face.
  const std::multimap<FaceKey, DocumentFont>& DocumentFonts();
  /// `drawn`: whether the content draws text in the fonts, as it may not in the defaults of a form.
  void AddResourceFonts(pdf_obj* resources, std::vector<int>& formsSeen, int depth,
                        bool drawn = true);
  void AddAppearanceFonts(pdf_obj* annotations, std::vector<int>& formsSeen);
  void AddFormFonts(pdf_obj* form, std::vector<int>& formsSeen, int depth);

  pdf_document* document_;
  std::deque<FontInfo> fonts_;
  std::unordered_map<const pdf_font_desc*, ResourceId> ids_;
  std::map<OwnFaceKey, Face> faces_;
  std::map<FaceKey, PrivateCharacters> privateCharacters_;
  std::unordered_map<ResourceId, ResourceId> emboldened_;
  std::unordered_map<ResourceId, ResourceId> uncarried_;
  std::unordered_map<ResourceId, Face*> facesByFont_;
  bool carriesPrograms_ = true;
  /// What OutputAdvance gave for one character of a font, by the font's id in the upper half.
  std::unordered_map<uint64_t, float> advances_;
  bool renamesSharedFaces_ = true;
  /// Of the fonts that faces take glyphs from, which the faces keep.
  std::unordered_map<const pdf_font_desc*, FontCodes> codes_;
  std::optional<std::multimap<FaceKey, DocumentFont>> documentFonts_;
  /// The names that runs of the fonts of the document that the output does not carry take, found
  /// with DocumentFonts.
  std::set<std::string> namesLeft_;
  /// The face that each name and style of the output's programs stands for.
  std::map<FaceKey, FaceKey> namesTaken_;
  std::optional<DocumentAccents> documentAccents_;
  /// Read at the first face with letters that join.
  std::optional<DocumentForms> documentForms_;
};

}  // namespace foliant::standalone
