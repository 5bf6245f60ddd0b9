#include "utility/text/format.h"

#include <stdexcept>

namespace foliant {
namespace {

template <typename Result, typename Text>
Result Print(Text format, platform::FormatArguments arguments) {
  std::array<typename Text::value_type, 256> shortText;
  const auto length = platform::Printf(shortText, format, arguments);
  if (!length) throw std::invalid_argument("The format does not fit its arguments");
  if (*length <= shortText.size()) return Result(shortText.data(), *length);
  Result text(*length, 0);
  platform::Printf(text, format, arguments);
  return text;
}

}  // namespace

String FormatList(std::string_view format, platform::FormatArguments arguments) {
  return Print<String>(format, arguments);
}

U16String FormatList(std::u16string_view format, platform::FormatArguments arguments) {
  return Print<U16String>(format, arguments);
}

}  // namespace foliant
