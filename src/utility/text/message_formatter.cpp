#include "utility/text/message_formatter.h"

#include <algorithm>

#include "utility/text/locale_numbers.h"

namespace foliant {
namespace {

constexpr size_t kMaxPlaceholderDigits = 31;

/// Removes the digits at the start of `text`; 0 when there are none.
int32_t TakePlaceholderNumber(std::u16string_view& text) {
  const size_t length = std::min(text.find_first_not_of(u"0123456789"), kMaxPlaceholderDigits);
  const std::u16string_view digits = text.substr(0, length);
  text.remove_prefix(digits.size());
  int64_t number = 0;
  for (const char16_t digit : digits) {
    number = std::min<int64_t>(number * 10 + (digit - u'0'), INT32_MAX);
  }
  return static_cast<int32_t>(number);
}

}  // namespace

void MessageFormatter::Reset() {
  template_.SetLength(0);
  ForgetTemplate();
}

void MessageFormatter::SetTemplate(std::u16string_view text) {
  if (!template_.Assign(text)) template_.SetLength(0);
  ForgetTemplate();
  Parse();
}

void MessageFormatter::ForgetTemplate() {
  result_.SetLength(0);
  arguments_.RemoveAll();
  segments_.RemoveAll();
  hasPlaceholder_ = false;
  changed_ = true;
}

void MessageFormatter::Parse() {
  std::u16string_view rest = template_.CStr();
  while (!rest.empty()) {
    const auto start = static_cast<uint32_t>(rest.data() - template_.CStr());
    const size_t plain = std::min(rest.find(u'%'), rest.size());
    const size_t signs = std::min(rest.find_first_not_of(u'%', plain), rest.size()) - plain;
    rest.remove_prefix(plain + signs);

    const auto length = static_cast<uint32_t>(plain + signs / 2);
    if (length > 0 && !segments_.Push({.start = start, .length = length})) return;
    const int32_t number = signs % 2 == 1 ? TakePlaceholderNumber(rest) : 0;
    if (number == 0) continue;
    if (!segments_.Push({.argument = number})) return;
    hasPlaceholder_ = true;
  }
}

WideString* MessageFormatter::ArgSlot(int32_t number) {
  if (number < 0) return nullptr;
  const auto index = static_cast<size_t>(number);
  if (index >= arguments_.Count() && !arguments_.SetCount(index + 1)) return nullptr;
  try {
    if (!arguments_[index]) arguments_[index] = MakeOwned<WideString>();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  return arguments_[index].get();
}

WideString* MessageFormatter::ChangeArg(int32_t number) {
  WideString* const slot = number > 0 ? ArgSlot(number) : nullptr;
  if (slot) changed_ = true;
  return slot;
}

void MessageFormatter::SetArg(int32_t number, std::u16string_view text) {
  if (WideString* slot = ChangeArg(number)) slot->Assign(text);
}

void MessageFormatter::SetArgAnsi(int32_t number, std::string_view text) {
  if (WideString* slot = ChangeArg(number)) slot->AssignFromAnsi(text);
}

void MessageFormatter::SetArgNumber(int32_t number, platform::FormatArgument value,
                                    std::u16string_view format, std::u16string_view localeFormat) {
  WideString* const slot = ChangeArg(number);
  if (!slot) return;
  if (format.empty()) {
    FormatNumberLocale(value, *slot, localeFormat);
  } else {
    slot->Format(format, value);
  }
}

void MessageFormatter::SetArgInt(int32_t number, int32_t value, std::u16string_view format) {
  SetArgNumber(number, value, format, u"%d");
}

void MessageFormatter::SetArgUInt(int32_t number, uint32_t value, std::u16string_view format) {
  SetArgNumber(number, value, format, u"%lu");
}

void MessageFormatter::SetArgInt64(int32_t number, int64_t value, std::u16string_view format) {
  SetArgNumber(number, value, format, u"%I64d");
}

void MessageFormatter::SetArgDouble(int32_t number, double value, std::u16string_view format) {
  if (WideString* slot = ChangeArg(number)) slot->Format(format, value);
}

std::u16string_view MessageFormatter::TextOf(const FormatSegment& segment) const {
  const auto index = static_cast<uint32_t>(segment.argument);
  if (index < arguments_.Count() && arguments_[index]) return *arguments_[index];
  return template_.View().substr(segment.start, segment.length);
}

void MessageFormatter::Build() {
  changed_ = false;
  if (!hasPlaceholder_) return;
  result_.SetLength(0);
  for (const FormatSegment& segment : segments_) result_.Append(TextOf(segment));
}

const WideString& MessageFormatter::Text() {
  if (changed_) Build();
  return result_.IsEmpty() ? template_ : result_;
}

}  // namespace foliant
