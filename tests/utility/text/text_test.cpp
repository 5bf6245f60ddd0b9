/*
 * Covers the growing string classes, printf-style formatting, conversion between UTF-8 and UTF-16,
 * message templates and numbers in the style of a locale. The string tests concentrate on
 * capacity, on text taken from the string itself and on failed growth. Two kinds of conversion are
 * kept apart: one replaces malformed input, the other lets it through. Most locale tests load
 * invented settings into a cache of their own, while one refreshes the shared cache that
 * MessageFormatter uses for integers.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/unicode.h"
#include "utility/memory/diagnostics.h"
#include "utility/text/format.h"
#include "utility/text/locale_numbers.h"
#include "utility/text/message_formatter.h"
#include "utility/text/strings.h"
#include "utility/text/utf.h"

namespace foliant {
namespace {

TEST(Strings, AssignIsExactAndAppendRounds) {
  WideString text(u"0123456789");
  EXPECT_EQ(text.Capacity(), 10U);
  ASSERT_TRUE(text.AppendRepeated(u'x', 21));
  EXPECT_EQ(text.Capacity(), 31U);
  ASSERT_TRUE(text.Append(u"y"));
  // With its terminator the text needs 33 units, which is rounded up to 64; the 32 needed before
  // were already round.
  EXPECT_EQ(text.Capacity(), 63U);
  ASSERT_TRUE(text.SetLength(0));
  EXPECT_EQ(text.Capacity(), 63U);
  EXPECT_EQ(*text.CStr(), 0);
  // Assigning nothing frees the buffer, while SetLength(0) keeps it. CStr still points at a
  // terminator in both cases.
  ASSERT_TRUE(text.Assign({}));
  EXPECT_EQ(text.Capacity(), 0U);
  EXPECT_EQ(*text.CStr(), 0);
}

TEST(Strings, TakeTheirOwnText) {
  NarrowString text("ab");
  std::string expected = "ab";
  // Each turn appends the string to itself, so the source may move while the buffer grows. Ten
  // doublings make 2048 characters.
  for (int i = 0; i < 10; ++i, expected += expected) ASSERT_TRUE(text.Append(text));
  // Both arguments read the buffer that is being replaced, so the result must be complete before
  // the old text goes.
  ASSERT_TRUE(text.Format("<%s|%s>", text, text.CStr()));
  EXPECT_EQ(text.View(), "<" + expected + "|" + expected + ">");
  ASSERT_TRUE(text.Assign(text.View().substr(2, 3)));
  EXPECT_STREQ(text.CStr(), "bab");
}

TEST(Strings, StayUnchangedWhenTheyCannotGrow) {
  WideString text(u"kept");
  // Adding the four characters already present would wrap round to 1 and look like a tiny request.
  EXPECT_FALSE(text.AppendRepeated(u'x', SIZE_MAX - 2));
  EXPECT_FALSE(text.AppendRepeated(u'x', INT32_MAX - 2));
  EXPECT_FALSE(text.SetLength(UINT32_MAX));
  EXPECT_FALSE(text.Format(u"%d %d", 1));
  // Every allocation from the first onwards fails while this object is in scope, so it needs a
  // name and must not be a temporary.
  const AllocationFailure failure(1, AllocationFailure::Repeat::FromThenOn);
  EXPECT_FALSE(text.Append(u"more"));
  EXPECT_FALSE(text.Assign(u"something else"));
  EXPECT_FALSE(text.AssignFromAnsi("something else"));
  EXPECT_FALSE(text.Format(u"%300d", 1));
  // A constructor cannot return false, so copying reports the failure by throwing.
  EXPECT_THROW(WideString{text}, std::bad_alloc);
  EXPECT_EQ(text.View(), u"kept");
}

TEST(Strings, ConvertAndTrim) {
  NarrowString narrow;
  narrow.Trim();
  ASSERT_TRUE(narrow.AssignFromWideZ(u" \t\vé") && narrow.AppendFromWide(u"😀\r\n"));
  narrow.Trim();
  // Trimming takes spaces, tabs and line ends but leaves the vertical tab.
  EXPECT_STREQ(narrow.CStr(), "\vé😀");
  WideString wide;
  ASSERT_TRUE(wide.AssignFromAnsi(narrow));
  EXPECT_TRUE(wide.Equals(WideString(u"\vé😀")));
}

TEST(Format, KeepsTheMeaningOfEachConversion) {
  // %lu is 32 bits wide here, so -1 prints as 4294967295, and %hd cuts 0xFFFF to -1.
  EXPECT_EQ(Format("%d %lu %I64d %hd", INT32_MIN, -1, INT64_MIN, 0xFFFF),
            "-2147483648 4294967295 -9223372036854775808 -1");
  EXPECT_EQ(Format("%.2x %08X %03d %+d %#x [%5d|%-*d]", 10, 0xABCU, -5, 1, 255, 42, 3, 7),
            "0a 00000ABC -05 +1 0xff [   42|7  ]");
  // 2.675 is stored slightly below its written value and so rounds down. -1.25 is exact, a true
  // tie, and goes to the even digit.
  EXPECT_EQ(Format("%.2f %.*f %f %g %06.1f%%", 2.675, 0, 1234.56, 0.5F, 1e-7, -1.25),
            "2.67 1235 0.500000 1e-07 -001.2%");
  EXPECT_EQ(Format(u"%s %ls %s %.2s%c", u"é", U16String(u"b"), "ü", u"xyz", u'€'), u"é b ü xy€");
  // 309 digits, the point and six decimals make 316 characters, too long for a small fixed buffer.
  EXPECT_EQ(Format("%f", 1e308).size(), 316U);
  for (const char* format : {"%n", "%s", "%f", "%", "%d%d", "%99999999999d"}) {
    EXPECT_THROW(Format(format, 1), std::invalid_argument) << format;
  }
}

TEST(Utf, WellFormedConversionsReplaceWhatIsMalformed) {
  EXPECT_EQ(ToUtf8(u"aé€😀\xD83D"), "aé€😀\uFFFD");
  EXPECT_EQ(ToUtf16("aé€😀"), u"aé€😀");
  // An overlong zero, an encoded surrogate, a value above U+10FFFF and a sequence cut short. Each
  // of their bytes becomes one replacement character.
  for (const std::string_view bytes :
       {"\xC0\x80", "\xED\xA0\xBD", "\xF4\x90\x80\x80", "\xE2\x82"}) {
    EXPECT_EQ(ToUtf16(bytes), U16String(bytes.size(), u'\uFFFD'));
    // File names may hold any bytes, so this pair of conversions must give even malformed ones
    // back unchanged.
    EXPECT_EQ(platform::ToSystemName(platform::FromSystemName(bytes)), bytes);
  }
}

TEST(Utf, EncodingStartsWithOneMarkAndEndsWhereTheBufferDoes) {
  const auto encode = [](std::u16string_view text, size_t room) {
    std::string bytes(room, 0);
    return bytes.substr(0, Utf16ToUtf8(text, bytes));
  };
  // With no buffer the result is the size needed: three bytes for the mark, one for A and four for
  // the emoji.
  EXPECT_EQ(Utf16ToUtf8(u"A😀", {}), 8U);
  EXPECT_EQ(encode(u"\uFEFFz", 9), "\uFEFFz");
  EXPECT_EQ(encode(u"\xD83D", 9), "\uFEFF\xED\xA0\xBD");
  // The mark takes three of the five bytes, and the emoji is cut after two of its four.
  EXPECT_EQ(encode(u"😀", 5), "\uFEFF\xF0\x9F");

  NarrowString out;
  EXPECT_TRUE(WideString(u"\uFEFFé").ToUtf8(out));
  EXPECT_STREQ(out.CStr(), "é");
  EXPECT_FALSE(WideString().ToUtf8(out));
  EXPECT_TRUE(out.IsEmpty());
}

TEST(Utf, DecodingIsLenient) {
  const auto decode = [](std::string_view bytes, size_t room, bool keep8bit) {
    std::u16string units(room, 0);
    return units.substr(0, Utf8ToUtf16(bytes, units, keep8bit));
  };
  EXPECT_EQ(Utf8ToUtf16("\uFEFFz😀", {}, false), 3U);
  EXPECT_EQ(decode("\uFEFFzé€😀", 9, false), u"zé€😀");
  EXPECT_EQ(decode("😀", 1, false), u"\xD83D");
  // Without keep8bit a stray byte loses its top bit: 0xA9 becomes 0x29, the closing parenthesis.
  EXPECT_EQ(decode("\xA9", 9, false), u")");
  EXPECT_EQ(decode("\xA9\xE2\x82", 9, true), u"©\x82");
}

TEST(MessageFormatter, FillsNumberedPlaceholders) {
  // Doubled percent signs shrink to one only when the template has a placeholder. Unset numbers,
  // %0 and a lone percent sign vanish. 4294967297 must not wrap round to 1, whereas %01 does mean
  // 1.
  const std::pair<std::u16string_view, std::u16string_view> cases[] = {
      {u"Page %2 of %1", u"Page 005 of é"},
      {u"100%% done", u"100%% done"},
      {u"%%%1%% 50% off", u"%é% 50 off"},
      {u"%3%1%0%", u"é"},
      {u"%4294967297%01", u"é"},
      {u"%4", u"1.5"},
  };
  MessageFormatter formatter;
  for (const auto& [text, expected] : cases) {
    // Setting a template forgets the earlier arguments, so it has to come first in each turn.
    formatter.SetTemplate(text);
    formatter.SetArgAnsi(1, "é");
    formatter.SetArgInt(2, 5, u"%03d");
    formatter.SetArgDouble(4, 1.5, u"%.1f");
    formatter.SetArg(0, u"ignored");
    EXPECT_EQ(formatter.Text().View(), expected);
  }
  formatter.SetTemplate(u"[%1]");
  EXPECT_EQ(formatter.Text().View(), u"[]");
  formatter.SetArg(1, u"late");
  EXPECT_EQ(formatter.Text().View(), u"[late]");
}

TEST(LocaleNumbers, ThePlainLocaleCountsAsUsEnglish) {
  setenv("LC_ALL", "C.UTF-8", 1);
  // The shared cache would otherwise keep the settings it read before LC_ALL changed.
  NumberFormatCache::Refresh();
  WideString out;
  EXPECT_EQ(FormatIntLocale(-1234567, out), u"-1,234,567");
  EXPECT_EQ(FormatUIntLocale(UINT32_MAX, out), u"4,294,967,295");
  // The format gives 999.5, which is then rounded to a whole number and grouped.
  EXPECT_EQ(FormatNumberLocale(999.5, out, u"%.1f"), u"1,000");
  EXPECT_EQ(FormatNumberLocale(0xABCD, out, u"%X"), u"ABCD");
  MessageFormatter formatter(u"%1 bytes");
  formatter.SetArgInt64(1, 5000000000);
  EXPECT_EQ(formatter.Text().View(), u"5,000,000,000 bytes");
}

TEST(LocaleNumbers, DoublesFollowTheLocale) {
  using platform::NegativeOrder;
  // A grouping that ends in 0 repeats its last group, so "3;2;0" gives 12,34,56,789, while a plain
  // "3" splits off one group only. A value that rounds to zero loses its minus sign, and NaN gives
  // an empty text.
  const struct {
    platform::LocaleNumbers locale;
    double value;
    int digits;
    std::u16string_view expected;
  } cases[] = {
      {{}, 1234.5, 3, u"1,234.5"},
      {{}, 1200.4, -1, u"1,200"},
      {{}, 120.0, 2, u"120"},
      {{}, -0.001, 2, u"0"},
      {{}, NAN, 2, u""},
      {{.decimalSeparator = u",", .thousandsSeparator = u"."}, 1000.25, 4, u"1.000,25"},
      {{.grouping = u"3;2;0"}, 123456789, 0, u"12,34,56,789"},
      {{.grouping = u"3"}, 1234567, 0, u"1234,567"},
      {{.negativeOrder = NegativeOrder::Parentheses}, -1.5, 3, u"(1.5)"},
      {{.leadingZero = false}, 0.5, 2, u".5"},
      {{.leadingZero = false}, 0, 2, u".00"},
  };
  NumberFormatCache cache;
  WideString out;
  for (const auto& [locale, value, digits, expected] : cases) {
    cache.Load(locale);
    EXPECT_EQ(FormatDoubleLocale(value, out, digits, false, true, cache), expected) << value;
  }
  // With both flags reversed the trailing zero stays and the thousands separator goes.
  EXPECT_EQ(FormatDoubleLocale(1234.5, out, 2, true, false, cache), u"1234.50");
}

TEST(LocaleNumbers, AreReadWithTheLocalesSeparators) {
  NumberFormatCache cache;
  cache.Load({.decimalSeparator = u",", .thousandsSeparator = u" ", .negativeSign = u"−"});
  EXPECT_EQ(ParseLocaleNumber(u"x −1 234,5 dpi 7", true, cache), -1234.5);
  // The sign is ignored when not asked for. The point still serves as a decimal separator, and the
  // comma after it ends the number.
  EXPECT_EQ(ParseLocaleNumber(u"-2.5,1", false, cache), 2.5);
  EXPECT_EQ(ParseLocaleNumber(u"-none", true, cache), std::nullopt);
}

}  // namespace
}  // namespace foliant
