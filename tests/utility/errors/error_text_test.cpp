/*
 * Tests how result codes turn into readable text: the severity, the name of the subsystem and the
 * message. Described is the common path, which runs the wide and the narrow version and expects
 * the same text from both. Registrations and the language outlast a single call, so a test that
 * changes them has to undo that.
 */
#include "utility/errors/error_text.h"

#include <gtest/gtest.h>

#include "utility/errors/error_registry.h"
#include "utility/text/utf.h"

namespace foliant {
namespace {

// One text ends in a stop and the other in white space, to show that a stop is added just where it
// is missing, after trimming.
constexpr ErrorMessageEntry kMessages[] = {{0x1001, "Has a stop."}, {0x1002, "Café \r\n"}};

std::string Described(uint32_t code, bool messageOnly = false) {
  WideString wide;
  NarrowString narrow;
  DescribeError(MakeResult(code), wide, messageOnly);
  DescribeErrorA(MakeResult(code), narrow, messageOnly);
  EXPECT_EQ(ToUtf8(wide), narrow.View());
  return narrow.CStr();
}

TEST(ErrorText, DescribesEveryKindOfCode) {
  const ErrorSubsystemRegistration registration(40, kMessages, "Own");
  // In 0x82281001 the top two bits give Error, the byte 0x28 is subsystem 40, and 0x1001 selects
  // the message. 0x8228000A is not among the own messages and gets a common text.
  const std::pair<uint32_t, std::string_view> cases[] = {
      {0, "Success"},
      {0x82281001, "Error [Own]: Has a stop."},
      {0x42281002, "Warning [Own]: Café."},
      {0x8228000A, "Error [Own]: Invalid access mode."},
      {0xC20203E8, "Failure [IO subsystem]: Insufficient memory."},
      {0x820D1002, "Error [Frame buffer]: Rectangle intersects with another one."},
      {0x82020099, "Error [IO subsystem]: Unknown error: 0x82020099."},
      {0x02020099, "Success [IO subsystem]: Unknown code: 0x02020099."},
      {0x82290001, "Error [System]: Invalid argument."},
      {0x83FF0005, "Error [Operating system]: Access is denied."},
      {0x83FF04B2, "Error [Operating system]: Unknown error: 0x83FF04B2."},
      {0x8007000E, "Error [System]: There is not enough memory."},
      {0x80004001, "Error [System]: Not implemented."},
  };
  for (const auto& [code, expected] : cases) EXPECT_EQ(Described(code), expected);
  EXPECT_EQ(Described(0x82281001, true), "Has a stop.");
}

TEST(ErrorText, TheFirstRegistrationHoldsUntilItIsRemoved) {
  RegisterErrorSubsystem(40, kMessages, "First");
  // Has no effect while the first holds the number, nor does it take over later: once 40 is
  // removed, the code is unknown.
  RegisterErrorSubsystem(40, {}, "Second");
  UnregisterErrorSubsystem(39);
  EXPECT_EQ(Described(0x82281001), "Error [First]: Has a stop.");
  UnregisterErrorSubsystem(40);
  EXPECT_EQ(Described(0x82281001), "Error [System]: Unknown error: 0x82281001.");
}

TEST(ErrorText, SystemTextsFallBackToAnyLanguage) {
  SetErrorLanguage(0x407);
  EXPECT_EQ(Described(FromSystemResult(E_ACCESSDENIED), true), "Access is denied.");
  // Puts the language back for the tests that follow.
  SetErrorLanguage(0);
}

TEST(ErrorText, ABufferGetsWhatFitsAndTheWholeLength) {
  const HRESULT code = MakeResult(0x82020001);
  std::array<char16_t, 8> wide{};
  std::array<char, 3> narrow{};
  EXPECT_EQ(GetErrorMessageW(code, {}), 16U);
  // Eight units hold seven letters and the terminator. The length returned is still 16, the same
  // as without a buffer, so a caller can ask first and allocate then.
  EXPECT_EQ(GetErrorMessageW(code, wide), 16U);
  EXPECT_EQ(std::u16string_view(wide.data()), u"Invalid");
  EXPECT_EQ(GetErrorSubsystemNameA(code, narrow), 12U);
  EXPECT_STREQ(narrow.data(), "IO");
  // A kind that does not exist gives length 0.
  EXPECT_EQ(GetErrorTextA(code, ErrorTextKind{3}, narrow), 0U);
}

}  // namespace
}  // namespace foliant
