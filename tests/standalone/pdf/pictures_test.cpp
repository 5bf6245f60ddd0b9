/*
 * Checks the pictures made of page content: drawn items, a clipped and filtered render, encoded
 * images and text turned into curves. The fixture hands a writer a stream in memory, has the
 * engine decode the PNG that lands there and gives out the pixmap for Samples or PixelAt to look
 * into. The first test needs no PNG and compares the drawn canvas with the engine's own rendering
 * of the page. A filter set on `builder_` stays for the later renders of the same test.
 */
#include <numeric>

#include "pdf_fixture.h"
#include "standalone/pdf/content_object.h"
#include "standalone/pdf/render.h"
#include "utility/streams/memory_streams.h"
#include "utility/streams/stream_com_adapter.h"

namespace foliant::test {
namespace {

using standalone::Call;
using standalone::PixmapRef;
using testing::ElementsAre;

/// Leaves out the item with one index, at every depth below the top.
struct InnerItemFilter : ComObject<IContentFilter> {
  // A path of two entries passes whatever its index, or the form that the test renders, itself at
  // index 1, would be dropped whole. For deeper items the last entry, the item's place in its
  // parent, decides.
  HRESULT Include(const uint32_t* path, uint32_t depth, HostBool* draw) override {
    *draw = ToHostBool(depth == 2 || path[depth - 1] != 1);
    return S_OK;
  }
};

class Pictures : public PdfFixture {
 protected:
  /// The PNG that `write` gives, decoded by the engine.
  static PixmapRef Decoded(FunctionRef<HRESULT(IStream*)> write) {
    MemoryBlockStream memory;
    EXPECT_EQ(memory.Allocate(), S_OK);
    const auto png = MakeCom<StreamComAdapter>(memory);
    EXPECT_EQ(write(png.Get()), S_OK);
    // Room for 1 MiB; a longer PNG would be cut off here and fail to decode in full.
    std::vector<unsigned char> bytes(1 << 20);
    uint32_t size = 0;
    // Writing has left the position at the end of the PNG, where a read would give nothing.
    png->Seek(0, STREAM_SEEK_SET, nullptr);
    png->Read(bytes.data(), static_cast<uint32_t>(bytes.size()), &size);
    const standalone::BufferRef buffer(Call(fz_new_buffer_from_copied_data, bytes.data(), size));
    const standalone::ImageRef image(Call(fz_new_image_from_buffer, buffer.Get()));
    // Unscaled, so that one sample of the pixmap is one sample of the PNG and exact values can be
    // compared.
    return PixmapRef(Call(fz_get_unscaled_pixmap_from_image, image.Get()));
  }

  // Takes whole strides, so two pixmaps compare equal only if their row layouts agree too. As ints
  // the samples can be subtracted without wrapping round.
  static std::vector<int> Samples(const PixmapRef& pixmap) {
    return {pixmap->samples, pixmap->samples + pixmap->stride * pixmap->h};
  }

  static std::vector<int> PixelAt(const PixmapRef& pixmap, int x, int y) {
    const unsigned char* pixel = pixmap->samples + y * pixmap->stride + x * pixmap->n;
    return {pixel, pixel + pixmap->n};
  }

  PixmapRef Render(uint32_t index, const RectF& clip, double scale) {
    // Page coordinates grow upward and picture rows downward, hence the negative vertical scale.
    const Matrix toPixels = Matrix::Scaling(scale, -scale);
    return Decoded([&](IStream* png) {
      return services_->RenderItems(Content().Get(), builder_.Get(), &index, 1, &clip, png,
                                    &toPixels, nullptr);
    });
  }

  ComPtr<IContentBuilder> builder_ = Get(core_, &ICoreLib::CreateContentBuilder);
};

TEST_F(Pictures, AllItemsTogetherLookLikeTheEnginesOwnPage) {
  TinyPdf pdf;
  // Runs from red at x = 0 to blue at x = 100, the width of the test page.
  const std::string shading =
      "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 100 0] /Function << /FunctionType 2 "
      "/Domain [0 1] /N 1 /C0 [1 0 0] /C1 [0 0 1] >> >>";
  // The grey rectangle would reach x = 90, but the form's box cuts it off at 60. The form serves
  // both as a group to draw and as the source of the soft mask below.
  const std::string group = pdf.AddForm("0 0 60 60", "1 g 5 5 30 30 re f 0.5 g 20 20 70 30 re f",
                                        "", "/Group << /S /Transparency >>");
  const std::string tiles = pdf.AddStream(
      "/PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 8 8] /XStep 8 /YStep 8 /Resources <<>>",
      "0 1 0 rg 0 0 4 4 re f");
  // Shades in separations, whose tint transforms are calculator functions.
  const std::string inks =
      pdf.AddObject("[/DeviceN [/Cyan /Yellow] /DeviceCMYK " +
                    pdf.AddStream("/FunctionType 4 /Domain [0 1 0 1] /Range [0 1 0 1 0 1 0 1]",
                                  "{ dup mul 0 exch 0 }") +
                    "]");
  // The function turns a tint s into the RGB colour (s, s/2, 1 - s): tint 1 gives (1, 0.5, 0) and
  // tint 0 gives plain blue.
  const std::string spot =
      pdf.AddObject("[/Separation /Spot /DeviceRGB " +
                    pdf.AddStream("/FunctionType 4 /Domain [0 1] /Range [0 1 0 1 0 1]",
                                  "{ dup 0.5 mul 1 index 1 exch sub }") +
                    "]");
  // Two triangles: a flag, x, y and two tints a vertex.
  const std::string mesh =
      pdf.AddStream("/ShadingType 4 /ColorSpace " + inks +
                        " /BitsPerCoordinate 8 /BitsPerComponent 8 /BitsPerFlag 8"
                        " /Decode [0 255 0 255 0 1 0 1] /Filter /ASCIIHexDecode",
                    "000A0A00FF 005A0AFF00 00325AFFFF 000A0A00FF 000A5A8040 00325AFFFF>");
  // The tint goes from 0.1 to 0.9, so the ends are (0.1, 0.05, 0.9) and (0.9, 0.45, 0.1) after the
  // transform. Extended both ways, the shade also covers what lies beyond its axis.
  const std::string axial = "<< /ShadingType 2 /ColorSpace " + spot +
                            " /Coords [0 0 90 30] /Function << /FunctionType "
                            "2 /Domain [0 1] /N 1 /C0 [0.1] /C1 [0.9] >> /Extend [true true] >>";
  // /Half multiplies at half opacity. /Mask takes the brightness of the group as opacity: white
  // lets paint through, the grey half of it, and the black around the group none.
  const std::string resources =
      "/Shading << /S " + shading + " /M " + mesh + " /A " + axial + " >> /Pattern << /T " + tiles +
      " >> /XObject << /G " + group +
      " >> /ExtGState << /Half << /ca 0.5 /BM /Multiply >> /Mask << /SMask << /S /Luminosity /G " +
      group + " >> >> >>";
  // In turn: nested clips over a shade, a tiling pattern on paths and text, blending and group
  // opacity, a soft mask that ends with its Q, text as a clip, an inline image, and the two shades
  // in separations.
  for (const char* content :
       {"q 9 9 m 90 20 l 40 90 l W n /S sh q 0 0 30 30 re W n 0 0 99 99 re f Q 0 50 99 9 re f Q "
        "80 80 9 9 re S",
        "/Pattern cs /T scn 10 10 50 50 re B 70 70 3 3 re f BT /F2 40 Tf 5 65 Td (ab) Tj ET",
        "/S sh /Half gs /G Do 50 50 30 30 re f", "q /Mask gs /G Do 1 0 0 rg 0 0 25 99 re f Q /G Do",
        "BT /F2 50 Tf 7 Tr 5 30 Td (a) Tj (b) Tj ET /S sh",
        "50 0 0 50 9 9 cm BI /W 2 /H 1 /CS /G /BPC 8 /F /AHx ID 20C0> EI",
        "/M sh q 40 40 55 55 re W n /A sh Q"}) {
    // Open takes `pdf` by value, so each round adds its page to a fresh copy of the same objects
    // and that page is the first one.
    Open({.content = content, .width = 100, .height = 100, .resources = resources}, pdf);
    const auto page = standalone::ContentObject::From(*Content());
    std::vector<uint32_t> all(page.content->items.size());
    std::iota(all.begin(), all.end(), 0);
    standalone::ItemFilter noFilter(nullptr);
    const PixmapRef ours = standalone::MakeCanvas(100, 100);
    // The matrix maps (x, y) to (x, 100 - y), which puts the top of the page in row 0.
    standalone::DrawItems(*page.content, all, noFilter, {1, 0, 0, -1, 0, 100}, *ours);

    const PixmapRef own(Call(fz_new_pixmap_from_page_number, &page.document->File()->Get()->super,
                             0, fz_identity, fz_device_rgb(standalone::Engine()), 1));
    // Up to 3 of 255 may differ, for rounding. A difference in size fails as well, since ranges of
    // unequal length are not equal.
    const auto close = [](int a, int b) { return std::abs(a - b) <= 3; };
    EXPECT_TRUE(std::ranges::equal(Samples(ours), Samples(own), close)) << content;
  }
}

TEST_F(Pictures, CoverTheGrownBoundsWithinTheClipAndObeyTheFilter) {
  TinyPdf pdf;
  const std::string form = pdf.AddForm("0 0 99 99", "1 0 0 rg 10 10 10 20 re f 20 10 70 20 re f");
  Open({.content = "0 0 99 99 re f /F Do", .resources = "/XObject << /F " + form + " >>"}, pdf);
  builder_->SetFilter(MakeCom<InnerItemFilter>().Get());

  // The form spans 10 to 90 by 10 to 30. Grown by a point and cut by the clip at x = 40, that is 9
  // to 40 by 9 to 31, or 31 by 22 points, and 62 by 44 pixels at scale 2.
  const PixmapRef picture = Render(1, {0, 99, 40, 0}, 2);
  EXPECT_EQ(picture->w, 62);
  EXPECT_EQ(picture->h, 44);
  // The middle of this pixel is at x = 9 + 1.5 / 2 = 9.75, in the grown margin. It also shows that
  // the black rectangle, item 0 of the page, is not drawn.
  EXPECT_THAT(PixelAt(picture, 1, 2), ElementsAre(0, 0, 0, 0));
  // One pixel on, x is 10.25, just inside the red rectangle.
  EXPECT_THAT(PixelAt(picture, 2, 2), ElementsAre(255, 0, 0, 255));
  // Here x is 29.25 and y 20.75, inside the second rectangle, which the filter leaves out.
  EXPECT_THAT(PixelAt(picture, 40, 20), ElementsAre(0, 0, 0, 0));

  // At this scale the 82 points from 9 to 91 would take 820 000 pixels, so the width has to be
  // limited. The clip is a hundredth of a point high to keep the picture small.
  const PixmapRef huge = Render(1, {0, 10.01F, 99, 10}, 1e4);
  EXPECT_LE(huge->w, 16384);
}

TEST_F(Pictures, KeepThePixelsOfAnImage) {
  TinyPdf pdf;
  const auto gray = [&](const std::string& entries, std::string_view hex) {
    return pdf.AddStream(
        "/Subtype /Image /Height 1 /ColorSpace /DeviceGray /Filter /ASCIIHexDecode " + entries,
        hex);
  };
  // The first pixel is opaque and the second clear. The engine multiplies colour by alpha, so the
  // blue under the clear one comes back as four zeros.
  const std::string mask = gray("/Width 2 /BitsPerComponent 8", "FF00>");
  // The bits of C140 begin 1100000101, which gives the ten samples of the one-bit image; the last
  // six bits only fill the byte. In the image without a colour space, FF and 40 become alpha 255
  // and 64 over black.
  const std::pair<std::string, std::vector<int>> cases[] = {
      {pdf.AddImage(1, 2, "FF0000 0102FF"), {255, 0, 0, 1, 2, 255}},
      {pdf.AddImage(2, 1, "00FF00 0000FF", "/SMask " + mask), {0, 255, 0, 255, 0, 0, 0, 0}},
      {gray("/Width 10 /BitsPerComponent 1", "C140>"), {255, 255, 0, 0, 0, 0, 0, 255, 0, 255}},
      // Rows above with bytes greater and smaller than below.
      {pdf.AddImage(4, 3,
                    "00FF807F01FE81007F80FF01 FF007F80FE010081807F01FF 10F080800000FFFF7F810203"),
       {0, 255, 128, 127, 1, 254, 129, 0,   127, 128, 255, 1, 255, 0,   127, 128, 254, 1,
        0, 129, 128, 127, 1, 255, 16,  240, 128, 128, 0,   0, 255, 255, 127, 129, 2,   3}},
      // Named without a colour space, an image is coverage in the fill colour.
      {pdf.AddStream("/Subtype /Image /Width 2 /Height 1 /BitsPerComponent 8 "
                     "/Filter /ASCIIHexDecode",
                     "FF40>"),
       {0, 0, 0, 255, 0, 0, 0, 64}},
      {pdf.AddStream("/Subtype /Image /Width 9 /Height 9 /ColorSpace /DeviceRGB "
                     "/BitsPerComponent 8 /Filter /DCTDecode",
                     "no picture"),
       {}}};
  for (const auto& [image, samples] : cases) {
    Open({.content = "/I Do", .resources = "/XObject << /I " + image + " >>"}, pdf);
    const PixmapRef picture = Decoded([&](IStream* png) {
      return services_->EncodeImage(document_.Get(), Items().at(0).Get(), png, 0, nullptr);
    });
    // For data that is no JPEG the encoding must still return S_OK, which Decoded has checked; its
    // pixels are not compared.
    if (samples.empty()) continue;
    EXPECT_EQ(Samples(picture), samples);
  }
}

TEST_F(Pictures, OfTextBecomeCurvesInItsColour) {
  TinyPdf pdf;
  // The glyph is a unit square. Its d1 operator says that it sets no colour itself, so it has to
  // take the red of the text.
  const std::string font =
      "/T3 << /Type /Font /Subtype /Type3 /FontBBox [0 0 1 1] /FontMatrix [1 0 0 1 0 0] "
      "/FirstChar 97 /LastChar 97 /Widths [1] /Encoding << /Differences [97 /a] >> "
      "/CharProcs << /a " +
      pdf.AddStream("", "1 0 0 0 1 1 d1 0 0 1 1 re f") + " >> >>";
  Open({.content = "1 0 0 rg " + Text(72, 700, "o k") + Text(50, 60, "a", 10, "T3"), .fonts = font},
       pdf);
  Array<ComPtr<IContentItem>> paths;
  Array<ComPtr<IContentObject>> drawings;
  // The calls add to the same two arrays: the ordinary font gives paths, one for "o" and one for
  // "k" with none for the space, and the Type 3 font gives a drawing.
  for (const auto& text : Items()) {
    ASSERT_EQ(services_->ConvertTextToCurves(Content().Get(), text.Get(), &paths, &drawings), S_OK);
  }
  ASSERT_EQ(paths.Count(), 2U);
  ASSERT_EQ(drawings.Count(), 1U);
  EXPECT_TRUE((RectD{72, 699, 79, 708}).Contains(Read(paths[0], &IContentItem::GetBounds)));
  // The unit square at size 10, with its corner at the text's origin (50, 60).
  EXPECT_EQ(Read(drawings[0], &IContentObject::GetBounds), (RectD{50, 60, 60, 70}));
  for (const auto& path : {paths[0], ItemsOf(drawings[0]).at(0)}) {
    const auto color = Get(Get(path, &IContentItem::GetColorState), &IColorState::GetFillColor);
    // A COLORREF keeps red in its lowest byte, so this is pure red.
    EXPECT_EQ(Read(color, &IHostColor::GetColorRef), 0x0000FFU);
  }
}

}  // namespace
}  // namespace foliant::test
