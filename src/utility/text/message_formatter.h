#pragma once

#include <cstdint>
#include <string_view>

#include "utility/memory/array.h"
#include "utility/text/strings.h"

namespace foliant {

/// Fills a translated text whose placeholders are numbered (%1, %2 …), so that each language can
/// order them freely. "%%" is one '%', but only in a template that has a placeholder. What memory
/// does not suffice for is left out of the text.
class MessageFormatter {
 public:
  MessageFormatter() = default;
  explicit MessageFormatter(std::u16string_view text) { SetTemplate(text); }

  /// Both leave the formatter as new.
  void Init() { *this = {}; }
  void Destroy() { Init(); }
  /// As Init, but keeps the buffers.
  void Reset();

  /// Drops the arguments.
  void SetTemplate(std::u16string_view text);

  // A `number` below 1 is ignored. An integer without a printf format is shown as the user's
  // locale writes it.

  void SetArg(int32_t number, std::u16string_view text);
  void SetArgAnsi(int32_t number, std::string_view text);
  void SetArgInt(int32_t number, int32_t value, std::u16string_view format = {});
  void SetArgUInt(int32_t number, uint32_t value, std::u16string_view format = {});
  void SetArgInt64(int32_t number, int64_t value, std::u16string_view format = {});
  void SetArgDouble(int32_t number, double value, std::u16string_view format);

  /// The argument, made on first use. Null for a negative number or when memory is short.
  WideString* ArgSlot(int32_t number);

  void Build();
  /// Empty for a template without placeholders.
  const WideString& Result() const { return result_; }

  /// What to show: the result, built if need be, or the template where that is empty.
  const WideString& Text();

 private:
  struct FormatSegment {
    static constexpr int32_t kLiteral = -1;

    uint32_t start = 0;
    uint32_t length = 0;
    int32_t argument = kLiteral;
  };

  void Parse();
  void ForgetTemplate();
  WideString* ChangeArg(int32_t number);
  void SetArgNumber(int32_t number, platform::FormatArgument value, std::u16string_view format,
                    std::u16string_view localeFormat);
  std::u16string_view TextOf(const FormatSegment& segment) const;

  WideString template_;
  WideString result_;
  /// By placeholder number.
  OwnedPtrArray<WideString> arguments_;
  Array<FormatSegment> segments_;
  bool hasPlaceholder_ = false;
  bool changed_ = true;
};

}  // namespace foliant
