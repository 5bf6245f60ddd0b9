#include "utility/text/locale_numbers.h"

#include <algorithm>
#include <charconv>

#include "utility/memory/containers.h"

namespace foliant {
namespace {

constexpr int64_t kMaxFractionDigits = 16;
constexpr size_t kMaxSymbolLength = 9;
constexpr std::u16string_view kDigits = u"0123456789";

NumberFormatCache& UserCache() {
  static NumberFormatCache cache = [] {
    NumberFormatCache loaded;
    loaded.Load(LOCALE_USER_DEFAULT);
    return loaded;
  }();
  return cache;
}

// Filled at load, so that the host's later changes to the environment do not reach it.
[[maybe_unused]] const NumberFormatCache& cacheAtLoad = UserCache();

bool IsDigit(char16_t unit) { return unit >= u'0' && unit <= u'9'; }

uint32_t GroupingOf(std::u16string_view text) {
  uint32_t grouping = 0;
  for (const char16_t unit : text) {
    if (IsDigit(unit) && unit != u'0') grouping = grouping * 10 + (unit - u'0');
  }
  const bool lastRepeats = text.empty() || !IsDigit(text.back()) || text.back() == u'0';
  return lastRepeats ? grouping : grouping * 10;
}

std::u16string_view Deliver(std::u16string_view text, WideString& out) {
  if (!out.Assign(text)) out.SetLength(0);
  return out;
}

bool SkipPrefix(std::u16string_view& text, std::u16string_view prefix) {
  if (prefix.empty() || !text.starts_with(prefix)) return false;
  text.remove_prefix(prefix.size());
  return true;
}

/// The number at the start of `text`, with a '.' and without groups.
String PlainNumber(std::u16string_view text, const platform::NumberFormat& format) {
  String plain;
  bool inFraction = false;
  while (!text.empty()) {
    if (IsDigit(text.front())) {
      plain += static_cast<char>(text.front());
      text.remove_prefix(1);
    } else if (inFraction) {
      break;
    } else if (!SkipPrefix(text, format.thousandsSeparator)) {
      if (!SkipPrefix(text, format.decimalSeparator) && !SkipPrefix(text, u".")) break;
      plain += '.';
      inFraction = true;
    }
  }
  return plain;
}

}  // namespace

const NumberFormatCache& NumberFormatCache::User() { return UserCache(); }

void NumberFormatCache::Refresh() { UserCache().Load(LOCALE_USER_DEFAULT); }

bool NumberFormatCache::Load(LCID locale) {
  const auto numbers = platform::GetLocaleNumbers(locale);
  if (numbers) Load(*numbers);
  return numbers.has_value();
}

void NumberFormatCache::Load(const platform::LocaleNumbers& numbers) {
  numbers_ = numbers;
  grouping_ = GroupingOf(numbers.grouping);
}

platform::NumberFormat NumberFormatCache::Format() const {
  const auto symbol = [](std::u16string_view text) { return text.substr(0, kMaxSymbolLength); };
  return {.fractionDigits = numbers_.fractionDigits,
          .leadingZero = numbers_.leadingZero,
          .grouping = grouping_,
          .decimalSeparator = symbol(numbers_.decimalSeparator),
          .thousandsSeparator = symbol(numbers_.thousandsSeparator),
          .negativeSign = symbol(numbers_.negativeSign),
          .negativeOrder = numbers_.negativeOrder};
}

std::u16string_view FormatNumberLocale(platform::FormatArgument value, WideString& out,
                                       std::u16string_view format) {
  if (!out.Format(format, value)) return Deliver({}, out);
  platform::NumberFormat wholeNumbers = NumberFormatCache::User().Format();
  wholeNumbers.fractionDigits = 0;
  const auto text = platform::GetNumberFormat(out, wholeNumbers);
  return text ? Deliver(*text, out) : out.View();
}

std::u16string_view FormatIntLocale(int32_t value, WideString& out) {
  return FormatNumberLocale(value, out, u"%d");
}

std::u16string_view FormatUIntLocale(uint32_t value, WideString& out) {
  return FormatNumberLocale(value, out, u"%lu");
}

std::u16string_view FormatInt64Locale(int64_t value, WideString& out) {
  return FormatNumberLocale(value, out, u"%I64d");
}

std::u16string_view FormatDoubleLocale(double value, WideString& out, int64_t digits,
                                       bool keepZeros, bool group, const NumberFormatCache& cache) {
  platform::NumberFormat format = cache.Format();
  if (!group) format.grouping = 0;

  // The zeros go before the locale has its say, since a sign may then follow them.
  std::u16string_view plain = FormatDouble(value, out, digits, keepZeros);
  const bool nothingWouldRemain = !format.leadingZero && (plain == u"0" || plain == u"-0");
  if (nothingWouldRemain) plain = FormatDouble(value, out, digits, true);
  const size_t point = plain.find(u'.');
  format.fractionDigits = point == plain.npos ? 0 : plain.size() - point - 1;
  return Deliver(platform::GetNumberFormat(plain, format).value_or(u""), out);
}

std::u16string_view FormatDouble(double value, WideString& out, int64_t digits, bool keepZeros) {
  if (!out.Format(u"%.*f", std::clamp<int64_t>(digits, 0, kMaxFractionDigits), value)) {
    return Deliver({}, out);
  }
  const size_t point = out.View().rfind(u'.');
  if (!keepZeros && point != std::u16string_view::npos) {
    const size_t last = out.View().find_last_not_of(u'0');
    out.SetLength(last == point ? point : last + 1);
  }
  return out;
}

bool GetLocaleDecimalSeparator(WideString& out) {
  const std::u16string_view separator = NumberFormatCache::User().Format().decimalSeparator;
  return out.Assign(separator.empty() ? u"." : separator);
}

std::optional<double> ParseLocaleNumber(std::u16string_view text, bool allowNegative,
                                        const NumberFormatCache& cache) {
  const platform::NumberFormat format = cache.Format();
  const std::u16string_view lead = text.substr(0, text.find_first_of(kDigits));
  const String plain = PlainNumber(text.substr(lead.size()), format);
  double value = 0;
  if (std::from_chars(plain.data(), plain.data() + plain.size(), value).ec != std::errc()) {
    return std::nullopt;
  }
  const auto leadHas = [lead](std::u16string_view sign) {
    return !sign.empty() && lead.find(sign) != lead.npos;
  };
  return allowNegative && (leadHas(u"-") || leadHas(format.negativeSign)) ? -value : value;
}

}  // namespace foliant
