// What the core library tells of fonts.

#include "standalone/fonts/output_metrics.h"
#include "standalone/pdf/core_lib.h"
#include "standalone/pdf/document.h"
#include "standalone/pdf/serve.h"

namespace foliant::standalone {
namespace {

// FontInfo tells only whether a font is bold, so GetFontFamily answers with one of these two
// weights and nothing between them.
constexpr int32_t kNormalWeight = 400;
constexpr int32_t kBoldWeight = 700;

// Null stands both for a null document and for an unknown id, so one test in the callers covers
// the two. The document must be one of this library's own, because Document::From casts without
// checking.
const FontInfo* FindFont(IDocument* document, ResourceId id) {
  return document ? Document::From(*document).File()->Fonts().Find(id) : nullptr;
}

}  // namespace

HRESULT CoreLib::WriteFontProgram(IDocument* document, ResourceId font, IStream* program) {
  // FindFont comes first because it also proves `document` non-null, which the lambda below relies
  // on when it dereferences it.
  if (!FindFont(document, font) || !program) return E_INVALIDARG;
  return ServeCancellable(
      [&] { return Document::From(*document).File()->Fonts().WriteProgram(font, *program); });
}

HRESULT CoreLib::GetFontFamily(IDocument* document, ResourceId font, BSTR* family, HostBool* italic,
                               int32_t* weight) {
  const FontInfo* info = FindFont(document, font);
  if (!info) return E_INVALIDARG;
  // The flags are given before the name, so that they are already valid when a font without a
  // family name ends in S_FALSE.
  RETURN_IF_FAILED(Give(italic, ToHostBool(info->italic)));
  RETURN_IF_FAILED(Give(weight, info->bold ? kBoldWeight : kNormalWeight));
  return info->family.empty() ? S_FALSE : GiveUtf8(family, info->family);
}

HRESULT CoreLib::GetFontFace(IDocument* document, ResourceId font, BSTR* name, HostBool* italic,
                             HostBool* bold) {
  const FontInfo* info = FindFont(document, font);
  if (!info) return E_INVALIDARG;
  RETURN_IF_FAILED(Give(italic, ToHostBool(info->italic)));
  RETURN_IF_FAILED(Give(bold, ToHostBool(info->bold)));
  // The flags come straight from the font's record, but the name is asked of the file's fonts,
  // inside the cancellable call.
  return ServeCancellable(
      [&] { return GiveUtf8(name, Document::From(*document).File()->Fonts().OutputName(font)); });
}

HRESULT CoreLib::GetFontMetrics(IDocument* document, ResourceId font, FontMetrics* metrics) {
  const FontInfo* info = FindFont(document, font);
  return info ? Give(metrics, info->metrics) : E_INVALIDARG;
}

HRESULT CoreLib::MeasureText(const char16_t* fontName, uint32_t halfPoints, HostBool italic,
                             HostBool bold, const char16_t* text, double* width, double* height) {
  if (!fontName || !text || !width || !height) return E_POINTER;
  return Serve([&] {
    // The qualifier is needed: inside this class the bare name would find the member instead. The
    // free function takes bold before italic, the reverse of this method, and swapped flags would
    // still compile. Its result is in ems: a width of 3 ems at 24 half points gives 3 * 24 / 2 =
    // 36 points.
    const TextExtent ems = standalone::MeasureText(fontName, bold != 0, italic != 0, text);
    *width = ems.width * halfPoints / 2;
    *height = ems.height * halfPoints / 2;
    return S_OK;
  });
}

}  // namespace foliant::standalone
