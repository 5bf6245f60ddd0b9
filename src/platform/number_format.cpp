#include "platform/number_format.h"

#include <langinfo.h>

#include <algorithm>

#include "platform/unicode.h"

namespace foliant::platform {
namespace {

constexpr std::u16string_view kDigits = u"0123456789";

/// The C library ends its list of group sizes with a NUL to repeat the last, or else a stop mark.
std::u16string GroupingText(std::string_view sizes) {
  std::u16string text;
  for (const char size : sizes) {
    if (size < 1 || size > 9) return text.empty() ? u"0" : text.substr(0, text.size() - 1);
    text += {kDigits[size], u';'};
  }
  return text + u'0';
}

LocaleNumbers UserNumbers() {
  const Locale locale = OpenForeignLocale(LC_NUMERIC, LOCALE_USER_DEFAULT);
  if (!locale) return {};

  // The wide forms, which do not depend on the locale's character set, come in place of a pointer.
  const auto askWide = [&](nl_item item) {
    const auto code =
        static_cast<char32_t>(reinterpret_cast<uintptr_t>(nl_langinfo_l(item, locale.get())));
    return code ? EncodeUtf16(code) : u"";
  };
  return {.decimalSeparator = askWide(_NL_NUMERIC_DECIMAL_POINT_WC),
          .thousandsSeparator = askWide(_NL_NUMERIC_THOUSANDS_SEP_WC),
          .grouping = GroupingText(nl_langinfo_l(GROUPING, locale.get()))};
}

/// The digits of the number times ten to the `fractionDigits`; the first is a spare for a carry.
std::u16string RoundedDigits(std::u16string_view whole, std::u16string_view fraction,
                             size_t fractionDigits) {
  std::u16string digits = u'0' + std::u16string(whole).append(fraction);
  digits.resize(1 + whole.size() + fractionDigits, u'0');
  if (fraction.size() > fractionDigits && fraction[fractionDigits] >= u'5') {
    auto digit = digits.rbegin();
    while (*digit == u'9') *digit++ = u'0';
    ++*digit;
  }
  return digits;
}

std::u16string Grouped(std::u16string digits, const NumberFormat& format) {
  const std::string sizes = std::to_string(format.grouping);
  size_t ungrouped = digits.size();
  for (size_t group = 0;; ++group) {
    const size_t size = sizes[std::min(group, sizes.size() - 1)] - '0';
    if (size == 0 || size >= ungrouped) return digits;
    ungrouped -= size;
    digits.insert(ungrouped, format.thousandsSeparator);
  }
}

std::u16string Negated(const std::u16string& text, const NumberFormat& format) {
  const std::u16string sign(format.negativeSign);
  switch (format.negativeOrder) {
    case NegativeOrder::Parentheses: return u'(' + text + u')';
    case NegativeOrder::BeforeWithBlank: return sign + u' ' + text;
    case NegativeOrder::After: return text + sign;
    case NegativeOrder::AfterWithBlank: return text + u' ' + sign;
    default: return sign + text;
  }
}

bool IsAllDigits(std::u16string_view text) { return text.find_first_not_of(kDigits) == text.npos; }

}  // namespace

std::optional<LocaleNumbers> GetLocaleNumbers(LCID locale) {
  if (locale == LOCALE_USER_DEFAULT) return UserNumbers();
  if (locale == kLocaleUsEnglish) return LocaleNumbers{};
  return std::nullopt;
}

std::optional<std::u16string> GetNumberFormat(std::u16string_view number,
                                              const NumberFormat& format) {
  const bool negative = number.starts_with(u'-');
  number.remove_prefix(negative ? 1 : 0);
  const std::u16string_view whole = number.substr(0, number.find(u'.'));
  const std::u16string_view fraction = number.substr(std::min(whole.size() + 1, number.size()));
  if (!IsAllDigits(whole) || !IsAllDigits(fraction)) return std::nullopt;
  if (whole.empty() && fraction.empty()) return std::nullopt;

  const std::u16string digits = RoundedDigits(whole, fraction, format.fractionDigits);
  const size_t point = digits.size() - format.fractionDigits;
  const size_t firstSignificant = digits.find_first_not_of(u'0');
  const bool zeroShown = format.leadingZero || format.fractionDigits == 0;
  const size_t start = std::min(firstSignificant, zeroShown ? point - 1 : point);

  std::u16string text = Grouped(digits.substr(start, point - start), format);
  if (format.fractionDigits > 0) text.append(format.decimalSeparator).append(digits, point);
  return negative && firstSignificant != digits.npos ? Negated(text, format) : text;
}

}  // namespace foliant::platform
