// Text as PDFs and users give it: bytes that should be UTF-8, units that should be UTF-16, and
// link targets resolved against the output's place.

#include "fuzz/fuzz_input.h"
#include "utility/system/urls.h"
#include "utility/text/utf.h"

using namespace foliant;

namespace {

void CheckUtf(std::string_view bytes, std::u16string_view units) {
  // What the conversions give is well formed, so it goes there and back unchanged.
  const U16String wide = ToUtf16(bytes);
  fuzz::Require(ToUtf16(ToUtf8(wide)) == wide);
  const String narrow = ToUtf8(units);
  fuzz::Require(ToUtf8(ToUtf16(narrow)) == narrow);

  // Counting gives what writing needs, and a short buffer is never overrun.
  const size_t encoded = Utf16ToUtf8(units, {});
  String out(encoded, '\0');
  fuzz::Require(Utf16ToUtf8(units, out) == encoded);
  fuzz::Require(Utf16ToUtf8(units, std::span(out).first(encoded / 2)) <= encoded / 2);

  const bool keep8bit = !bytes.empty() && (bytes.back() & 1);
  const size_t decoded = Utf8ToUtf16(bytes, {}, keep8bit);
  U16String wideOut(decoded, u'\0');
  fuzz::Require(Utf8ToUtf16(bytes, wideOut, keep8bit) == decoded);

  NarrowString checked;
  if (!WideToUtf8(units, checked)) fuzz::Require(checked.IsEmpty());
  String ansi(WideToAnsiLength(units), '\0');
  fuzz::Require(WideToAnsi(units, ansi));
  U16String back(AnsiToWideLength(bytes), u'\0');
  fuzz::Require(AnsiToWide(bytes, back));
}

void CheckUrls(std::u16string_view base, std::u16string_view relative) {
  const U16String combined = CombineUrl(base, relative);
  if (!GetUrlScheme(relative).empty()) fuzz::Require(combined == relative);

  for (const bool browserMode : {false, true}) {
    const std::optional<U16String> escaped =
        EscapeUrl(relative, {.browserMode = browserMode, .percent = true});
    if (!escaped) continue;
    // With every '%' escaped too, unescaping brings back well-formed text. A lone surrogate that
    // stands for a stray byte of a file name is escaped as that byte.
    if (!browserMode) {
      fuzz::Require(UnescapeUrl(*escaped).has_value());
      if (ToUtf16(ToUtf8(relative)) == relative)
        fuzz::Require(UnescapeUtf8Url(*escaped) == relative);
    }
  }
  (void)UnescapeUrl(relative);
  (void)UnescapeUtf8Url(relative);
  U16String json;
  EscapeJsonText(relative, json);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FuzzInput input(data, size);
  const std::string_view bytes = input.TakeBytes();
  const std::u16string base = input.TakeUnits();
  const std::u16string relative = input.TakeUnits();
  CheckUtf(bytes, relative);
  CheckUrls(base, relative);
  return 0;
}
