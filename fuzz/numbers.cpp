// Numbers as text: cells that may hold one, the user's locale both ways, and what people type.

#include <charconv>
#include <cmath>

#include "fuzz/fuzz_input.h"
#include "standalone/app/number_text.h"
#include "utility/text/locale_numbers.h"
#include "writers/xlsx/numbers.h"

using namespace foliant;

namespace {

/// Beyond any document's page count, small enough for the pages to be listed.
constexpr uint32_t kMaxPages = 100'000;

// Accepted text must come back as something std::from_chars reads to its very end. That function
// knows only '.' as the decimal point, whatever `decimal` was, and takes no leading space or plus
// sign. Refused text is a valid answer and ends the check.
void CheckCellNumber(std::u16string_view text, char16_t decimal, char16_t thousands) {
  const std::optional<String> value = NormalizeXlsxNumber(text, decimal, thousands);
  if (!value) return;
  // A sheet reads it as a plain decimal number.
  double number = 0;
  const char* const end = value->data() + value->size();
  const auto [stop, error] = std::from_chars(value->data(), end, number);
  // `stop == end` rules out trailing characters, and the error code also rules out a number too
  // large for a double.
  fuzz::Require(!value->empty() && error == std::errc() && stop == end);
}

// One byte picks the whole locale. 0x45, for example, swaps the separators, sets the grouping,
// leaves leadingZero off and gives 0x45 >> 5 = 2 fraction digits; the shift can give 0 to 7.
NumberFormatCache TakeLocale(fuzz::FuzzInput& input) {
  platform::LocaleNumbers numbers;
  const auto choice = input.Take<uint8_t>();
  if (choice & 1) std::swap(numbers.decimalSeparator, numbers.thousandsSeparator);
  // Comes after the swap, so that with both bits set the decimal separator is the former thousands
  // separator and not the no-break space.
  if (choice & 2) numbers.thousandsSeparator = u"\u00A0";
  if (choice & 4) numbers.grouping = u"3;2;0";
  if (choice & 8) numbers.negativeOrder = platform::NegativeOrder::Parentheses;
  numbers.leadingZero = (choice & 16) != 0;
  numbers.fractionDigits = choice >> 5;
  NumberFormatCache cache;
  cache.Load(numbers);
  return cache;
}

void CheckLocaleNumbers(std::u16string_view text, fuzz::FuzzInput& input) {
  const NumberFormatCache cache = TakeLocale(input);
  const auto value = input.Take<double>();
  const auto digits = input.Take<int8_t>();
  const auto flags = input.Take<uint8_t>();

  WideString out;
  const std::u16string_view shown =
      FormatDoubleLocale(value, out, digits, flags & 1, flags & 2, cache);
  // NaN and the infinities, which raw bytes can form, must give empty text, and a finite value
  // must never do so.
  fuzz::Require(shown.empty() == !std::isfinite(value));
  (void)ParseLocaleNumber(shown, true, cache);
  (void)ParseLocaleNumber(text, flags & 4, cache);
  WideString plain;
  (void)FormatDouble(value, plain, digits, flags & 1);
}

void CheckTypedNumbers(std::string_view text, uint32_t pageCount) {
  (void)standalone::ParseNumbers<int32_t>(text);
  (void)standalone::ParseNumbers<double>(text, ';');
  // The remainder may be 0, as for a pageCount of 100,000; then the check below lets no page
  // through. Pages count from 0, so the limit itself is already out of range.
  const auto pages = standalone::ParsePageRanges(text, pageCount % kMaxPages);
  if (!pages) return;
  for (const uint32_t page : *pages) fuzz::Require(page < pageCount % kMaxPages);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FuzzInput input(data, size);
  const auto decimal = input.Take<char16_t>();
  const auto thousands = input.Take<char16_t>();
  const auto pageCount = input.Take<uint32_t>();
  const std::u16string text = input.TakeUnits();
  const std::string_view typed = input.TakeBytes();
  CheckCellNumber(text, decimal, thousands);
  // Takes its locale, value, digits and flags from what the reads above left over, so changing the
  // order of reads changes what a stored input means.
  CheckLocaleNumbers(text, input);
  CheckTypedNumbers(typed, pageCount);
  return 0;
}
