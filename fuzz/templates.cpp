// Texts with placeholders: printf formats, and the numbered templates of translated messages.

#include <array>
#include <stdexcept>

#include "fuzz/fuzz_input.h"
#include "utility/text/format.h"
#include "utility/text/message_formatter.h"

using namespace foliant;

namespace {

constexpr size_t kMaxLength = size_t{1} << 20;

/// One argument of each kind, picked and ordered by the input.
platform::FormatArgument TakeArgument(fuzz::FuzzInput& input) {
  static constexpr char16_t kWide[] = u"wide \u00E9\u4E2D";
  switch (input.Take<uint8_t>() % 5) {
    case 0: return input.Take<int64_t>();
    case 1: return input.Take<double>();
    case 2: return "narrow";
    case 3: return kWide;
    default: return static_cast<const void*>(kWide);
  }
}

template <typename Char>
void CheckPrintf(std::basic_string_view<Char> format, platform::FormatArguments arguments) {
  const std::optional<size_t> length = platform::Printf(std::span<Char>(), format, arguments);
  // Formats are the program's own, and a width of millions is none of them.
  if (!length || *length > kMaxLength) return;
  // A buffer of any size gets the same length and as much of the same text as fits.
  std::basic_string<Char> whole(*length, Char{});
  fuzz::Require(platform::Printf(std::span(whole), format, arguments) == length);
  std::basic_string<Char> part(*length / 2, Char{});
  fuzz::Require(platform::Printf(std::span(part), format, arguments) == length);
  fuzz::Require(whole.starts_with(part));
  try {
    fuzz::Require(std::basic_string_view<Char>(FormatList(format, arguments)) == whole);
  } catch (const std::invalid_argument&) {
    fuzz::Require(false);
  }
}

void CheckMessage(std::u16string_view text, fuzz::FuzzInput& input) {
  MessageFormatter formatter(text);
  formatter.SetArg(1, u"first");
  formatter.SetArgAnsi(2, "second");
  formatter.SetArgInt(3, input.Take<int32_t>());
  formatter.SetArgUInt(4, input.Take<uint32_t>(), u"%u");
  formatter.SetArgInt64(5, input.Take<int64_t>());
  formatter.SetArgDouble(6, input.Take<double>(), u"%.2f");
  // Callers number their arguments with small constants; each number up to the highest has a slot.
  formatter.SetArg(input.Take<int8_t>(), u"anywhere");
  (void)formatter.Text();
  formatter.Reset();
  formatter.SetTemplate(text);
  (void)formatter.Text();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FuzzInput input(data, size);
  const std::string_view narrow = input.TakeBytes();
  const std::u16string wide = input.TakeUnits();
  std::array<platform::FormatArgument, 4> arguments{0, 0, 0, 0};
  for (platform::FormatArgument& argument : arguments) argument = TakeArgument(input);
  const auto count = std::min<size_t>(input.Take<uint8_t>(), arguments.size());

  CheckPrintf(narrow, std::span(arguments).first(count));
  CheckPrintf(std::u16string_view(wide), std::span(arguments).first(count));
  CheckMessage(wide, input);
  return 0;
}
