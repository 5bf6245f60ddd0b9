#include "pdf_fixture.h"
#include "standalone/fonts/output_metrics.h"

namespace foliant::test {
namespace {

/// A TrueType font that the PDF does not embed, whose widths say that every glyph is half an em.
std::string UnembeddedFont(TinyPdf& pdf, std::string_view name, std::string_view descriptor = "") {
  std::string widths;
  for (int code = 32; code <= 126; ++code) widths += "500 ";
  const std::string described = pdf.AddObject(
      "<< /Type /FontDescriptor /FontName /" + std::string(name) +
      " /Flags 34 /FontBBox [0 -200 1000 900] /ItalicAngle 0 /Ascent 891 /Descent -216"
      " /CapHeight 662 /StemV 80 " +
      std::string(descriptor) + " >>");
  return pdf.AddObject("<< /Type /Font /Subtype /TrueType /BaseFont /" + std::string(name) +
                       " /FirstChar 32 /LastChar 126 /Widths [" + widths +
                       "] /Encoding /WinAnsiEncoding /FontDescriptor " + described + " >>");
}

class PageFonts : public PdfFixture {
 protected:
  ComPtr<IPageText> PageText() const {
    ComPtr<IPageText> text;
    EXPECT_EQ(page_->GetText(nullptr, kHostFalse, text.Put()), S_OK);
    return text;
  }

  /// The first character `code` of the page.
  static std::pair<GlyphInfo, TextState> Find(IPageText& text, char16_t code) {
    const uint32_t count = Read(ComPtr<IPageText>(&text), &IPageText::GetCharCount);
    for (uint32_t i = 0; i < count; ++i) {
      char16_t unit = 0;
      text.GetCharCode(i, &unit);
      if (unit != code) continue;
      std::pair<GlyphInfo, TextState> found;
      EXPECT_EQ(text.GetGlyph(i, &found.first), S_OK);
      EXPECT_EQ(text.GetTextState(found.first.textStateIndex, &found.second), S_OK);
      return found;
    }
    ADD_FAILURE() << "no " << static_cast<int>(code);
    return {};
  }

  std::string Family(ResourceId font) const {
    Bstr family;
    HostBool italic = kHostFalse;
    int32_t weight = 0;
    EXPECT_EQ(services_->GetFontFamily(document_.Get(), font, family.Put(), &italic, &weight),
              S_OK);
    return std::string(ToUtf8(family.View()));
  }

  bool IsBold(ResourceId font) const {
    Bstr name;
    HostBool italic = kHostFalse;
    HostBool bold = kHostFalse;
    EXPECT_EQ(services_->GetFontFace(document_.Get(), font, name.Put(), &italic, &bold), S_OK);
    return bold != 0;
  }
};

// Fake bold: a word painted again a hair aside, as text or as a copy marked as no text.
TEST_F(PageFonts, ShowsTextPaintedTwiceAHairApartInTheBoldOfItsFont) {
  const std::string word = Text(72, 700, "bold");
  const std::string next = Text(72, 680, "next");
  for (const std::string& copy : {Text(72.3, 700, "bold"), "/Span << /ActualText () >> BDC " +
                                                               Text(71.6, 700, "bold") + "EMC "}) {
    Open({.content = word + copy + next});
    const ComPtr<IPageText> text = PageText();
    const TextState bold = Find(*text, u'b').second;
    const TextState plain = Find(*text, u'n').second;
    EXPECT_EQ(Find(*text, u'd').second.fontId, bold.fontId) << copy;
    EXPECT_NE(bold.fontId, plain.fontId) << copy;
    EXPECT_TRUE(IsBold(bold.fontId)) << copy;
    EXPECT_FALSE(IsBold(plain.fontId)) << copy;
    EXPECT_EQ(Family(bold.fontId), Family(plain.fontId)) << copy;
  }
}

TEST_F(PageFonts, NamesEachFontByAFamilyThatAnOfficeApplicationKnows) {
  TinyPdf pdf;
  // Descriptors may name the family with a subset tag written apart, or with the short form of
  // a style, which the style of the face confirms.
  const std::string fonts =
      "/F6 " + UnembeddedFont(pdf, "TimesNewRomanPS-BoldMT") + " /F7 " +
      UnembeddedFont(pdf, "GaramondPremrPro", "/FontFamily (Garamond Premier)") + " /F8 " +
      UnembeddedFont(pdf, "ABCDEF+FrutigerLight", "/FontFamily (ABCDE F+ Frutiger Light)") +
      " /F9 " + UnembeddedFont(pdf, "Corp-MyriadRg", "/FontFamily (Corp MyriadRg)") + " /F10 " +
      UnembeddedFont(pdf, "Corp-MyriadRgIt-Italic", "/FontFamily (Corp MyriadRgIt)") + " /F11 " +
      UnembeddedFont(pdf, "Corp-MyriadIt", "/FontFamily (Corp MyriadIt)");
  Open({.content = Text(72, 700, "a", 12, "F6") + Text(72, 680, "b", 12, "F7") +
                   Text(72, 660, "c", 12, "F1") + Text(72, 640, "d", 12, "F4") +
                   Text(72, 620, "e", 12, "F5") + Text(72, 600, "f", 12, "F8") +
                   Text(72, 580, "g", 12, "F9") + Text(72, 560, "h", 12, "F10") +
                   Text(72, 540, "i", 12, "F11"),
        .fonts = fonts},
       pdf);
  const ComPtr<IPageText> text = PageText();
  const std::pair<char16_t, const char*> cases[] = {
      {u'a', "Times New Roman"}, {u'b', "Garamond Premier"}, {u'c', "Arial"},
      {u'd', "Times New Roman"}, {u'e', "Courier New"},      {u'f', "Frutiger Light"},
      {u'g', "Corp Myriad"},     {u'h', "Corp Myriad"},      {u'i', "Corp MyriadIt"}};
  for (const auto& [code, family] : cases) {
    EXPECT_EQ(Family(Find(*text, code).second.fontId), family) << static_cast<char>(code);
  }
}

TEST_F(PageFonts, AGlyphIsAsWideAsTheOutputWillSetIt) {
  TinyPdf pdf;
  Open({.content = Text(72, 700, "iiii mmmm", 10, "F6"),
        .fonts = "/F6 " + UnembeddedFont(pdf, "TimesNewRomanPSMT")},
       pdf);
  const ComPtr<IPageText> text = PageText();
  const auto [i, state] = Find(*text, u'i');
  const auto [m, _] = Find(*text, u'm');
  // The widths of the office font, which its metric twin on this machine shares.
  EXPECT_NEAR(i.width, 2.78, 0.01);
  EXPECT_NEAR(m.width, 7.78, 0.01);

  double width = 0;
  double height = 0;
  EXPECT_EQ(services_->MeasureText(u"Times New Roman", 20, kHostFalse, kHostFalse, u"im", &width,
                                   &height),
            S_OK);
  EXPECT_NEAR(width, 10.56, 0.01);
}

TEST_F(PageFonts, AFontThatIsNotEmbeddedIsSpacedAsTheFaceThatTheOutputDrawsItIn) {
  TinyPdf pdf;
  Open({.content = Text(72, 700, "a", 18, "F4") + Text(72, 680, "b", 18, "F6"),
        .fonts = "/F6 " + UnembeddedFont(pdf, "TimesNewRomanPSMT")},
       pdf);
  const ComPtr<IPageText> text = PageText();
  for (const char16_t code : {u'a', u'b'}) {
    FontMetrics metrics;
    EXPECT_EQ(services_->GetFontMetrics(document_.Get(), Find(*text, code).second.fontId, &metrics),
              S_OK);
    // Those of the metric twin of Times New Roman on this machine, not of the engine's Times.
    EXPECT_NEAR(metrics.ascent, 891, 1) << static_cast<char>(code);
    EXPECT_NEAR(metrics.descent, -216, 1) << static_cast<char>(code);
    EXPECT_NEAR(metrics.lineGap, 42, 1) << static_cast<char>(code);
  }
}

}  // namespace
}  // namespace foliant::test
