/*
 * Checks that a shade whose colours come from a tint transform is given a sampled colour space
 * instead, with colours close enough to the original. Load fetches shadings by the references that
 * TinyPdf returned, out of the document that Open has loaded, so objects must be added before Open
 * and loaded after it. One ShadeTables serves the whole test, because the sharing of tables
 * between shades is part of what is checked.
 */
#include "standalone/pdf/tabulated_shade.h"

#include <array>
#include <string>

#include "pdf_fixture.h"
#include "standalone/pdf/content_object.h"

namespace foliant::test {
namespace {

using standalone::Call;
using standalone::ShadeRef;

class TabulatedShades : public PdfFixture {
 protected:
  /// The shading of the PDF object `reference`, such as "7 0 R", as the engine loads it.
  ShadeRef Load(const std::string& reference) {
    pdf_document* document = standalone::ContentObject::From(*Content()).document->File()->Get();
    // stoi stops at the first space, so "7 0 R" gives object 7; the generation is taken to be 0.
    const standalone::ObjectRef object(Call(pdf_new_indirect, document, std::stoi(reference), 0));
    return ShadeRef(Call(pdf_load_shading, document, object.Get()));
  }

  // Goes through the engine's conversion, so an original and a sampled space can be compared by
  // the colours they give.
  static std::array<float, 3> Rgb(fz_colorspace* space, std::array<float, 2> tint) {
    std::array<float, 3> rgb{};
    Call(fz_convert_color, space, tint.data(), fz_device_rgb(standalone::Engine()), rgb.data(),
         nullptr, fz_default_color_params);
    return rgb;
  }
};

TEST_F(TabulatedShades, OfSeparationsDrawThroughOneTableForEachColourSpace) {
  TinyPdf pdf;
  // Tints c and y become the CMYK colour (c * y, c, 0, y), so (0.5, 0.5) gives (0.25, 0.5, 0,
  // 0.5). The product makes the result depend on both inks together, which two separate tables of
  // one ink could not give.
  const std::string inks =
      pdf.AddObject("[/DeviceN [/Cyan /Yellow] /DeviceCMYK " +
                    pdf.AddStream("/FunctionType 4 /Domain [0 1 0 1] /Range [0 1 0 1 0 1 0 1]",
                                  "{ 2 copy mul 3 1 roll 0 exch }") +
                    "]");
  const auto mesh = [&](std::string_view space, std::string_view decode, std::string_view data) {
    return pdf.AddStream("/ShadingType 4 /ColorSpace " + std::string(space) +
                             " /BitsPerCoordinate 8 /BitsPerComponent 8 /BitsPerFlag 8 /Decode "
                             "[0 255 0 255 " +
                             std::string(decode) + "] /Filter /ASCIIHexDecode",
                         data);
  };
  // One triangle: each group is a flag, x, y and two tints, so the corners are (10, 10) with tints
  // 0 and 1, (90, 10) with 1 and 0, and (50, 90) with both full.
  const std::string tinted = mesh(inks, "0 1 0 1", "000A0A00FF 005A0AFF00 00325AFFFF>");
  const std::string axial = pdf.AddObject(
      "<< /ShadingType 2 /ColorSpace " + inks +
      " /Coords [0 0 90 0] /Function << /FunctionType 2 /Domain [0 1] /N 1 /C0 [0 1] /C1 [1 0] "
      ">> >>");
  const std::string grey = mesh("/DeviceGray", "0 1", "000A0A00 005A0AFF 00325A80>");
  const std::string rgb = pdf.AddObject(
      "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 90 0] /Function << /FunctionType 2 "
      "/Domain [0 1] /N 1 /C0 [1 0 0] /C1 [0 0 1] >> >>");
  // What the page shows does not matter; it is there to give Load a document.
  Open({.content = "0 0 1 1 re f"}, pdf);

  standalone::ShadeTables tables;
  const ShadeRef original = Load(tinted);
  const ShadeRef tabulated = tables.Tabulated(original.Get());
  ASSERT_NE(tabulated.Get(), original.Get());
  fz_colorspace* sampled = tabulated->colorspace;
  EXPECT_NE(sampled, original->colorspace);
  // The same colorants, and the colours of the transform.
  EXPECT_EQ(Call(fz_colorspace_n, sampled), 2);
  EXPECT_STREQ(Call(fz_colorspace_colorant, sampled, 1), "Yellow");
  // Both ends of the range and a point between them, where the two tints differ.
  for (const std::array<float, 2> tint : {std::array{0.0F, 0.0F}, {1, 1}, {0.3F, 0.7F}}) {
    const auto want = Rgb(original->colorspace, tint);
    const auto got = Rgb(sampled, tint);
    // Half a step of an 8-bit channel, so the table adds less than one level of error.
    for (size_t c = 0; c < want.size(); ++c) EXPECT_NEAR(got[c], want[c], 0.5 / 255) << c;
  }
  EXPECT_EQ(tabulated->type, original->type);
  // The mesh data is the same buffer, not a copy: the new shade differs in how its tints are read.
  EXPECT_EQ(tabulated->buffer->buffer, original->buffer->buffer);

  // Another shade of the same inks takes the same table.
  const ShadeRef other = Load(axial);
  EXPECT_EQ(tables.Tabulated(other.Get())->colorspace, sampled);

  // Shades in process colours have no transform to sample.
  for (const std::string& plain : {grey, rgb}) {
    const ShadeRef shade = Load(plain);
    // The same pointer comes back, so nothing was made for a shade that needs no table.
    EXPECT_EQ(tables.Tabulated(shade.Get()).Get(), shade.Get()) << plain;
  }
}

}  // namespace
}  // namespace foliant::test
