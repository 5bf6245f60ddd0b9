/*
 * Tests the wrappers around system services: dates, resources, version data, the registry,
 * mutexes, COM, unique ids and the clipboard. Several of them share state across the process or
 * thread, such as the TZ variable, the current user's registry key and the COM initialisation
 * count, so the tests set what they need and some undo it afterwards. Resource and version tests
 * read data built into the test program itself, and their expected values must change together
 * with that data.
 */
#include <gmock/gmock.h>

#include <cstdlib>
#include <limits>
#include <thread>

#include "platform/clipboard.h"
#include "support/temp_folder.h"
#include "utility/system/com_setup.h"
#include "utility/system/dates.h"
#include "utility/system/folders.h"
#include "utility/system/mutex_lock.h"
#include "utility/system/registry_values.h"
#include "utility/system/resources.h"
#include "utility/system/text_pieces.h"
#include "utility/system/unique_id.h"
#include "utility/system/version.h"
#include "utility/text/utf.h"

namespace foliant {
namespace {

using platform::SystemError;

class Dates : public testing::Test {
 protected:
  // Runs even after a failed test, so a zone set by Text does not reach later tests.
  ~Dates() override { unsetenv("TZ"); }

  static String Text(const char* zone, SYSTEMTIME time, DateTimeFormat format) {
    setenv("TZ", zone, 1);
    format.locale = kLocaleUsEnglish;
    return ToUtf8(FormatDateTime(time, format));
  }

  // The third field, the day of the week, is left at 0 although the day was a Tuesday. The long
  // format must work it out from the date.
  static constexpr SYSTEMTIME kAfternoon{2024, 3, 0, 5, 14, 7, 9};
  // Hour and minute are zero, which is what hides the time; the 59 seconds do not count.
  static constexpr SYSTEMTIME kJustAfterMidnight{2024, 3, 0, 5, 0, 0, 59};
};

TEST_F(Dates, ShowTheTimeExceptInTheFirstMinuteOfTheDay) {
  EXPECT_EQ(Text("UTC0", kAfternoon, {.shortDate = true}), "3/5/2024, 2:07:09 PM");
  EXPECT_EQ(Text("UTC0", kAfternoon, {.dateOnly = true}), "Tuesday, March 5, 2024");
  EXPECT_EQ(Text("UTC0", kJustAfterMidnight, {.shortDate = true}), "3/5/2024");
  EXPECT_EQ(Text("UTC0", {2023, 2, 0, 29}, {}), "");
  // 257 is 256 + 1 and would pass for January if the month were cut to eight bits before being
  // checked.
  EXPECT_EQ(Text("UTC0", {2023, 257, 0, 1}, {.fromUtc = true}), "");
}

TEST_F(Dates, FollowTheTimeZone) {
  constexpr DateTimeFormat kLocal{.shortDate = true, .fromUtc = true, .zoneSuffix = true};
  // TZ counts hours west of UTC as positive, so "AHEAD-1" is one hour ahead. The first-minute rule
  // looks at the converted time: 00:00:59 becomes 1:00:59 and is shown.
  EXPECT_EQ(Text("AHEAD-1", kJustAfterMidnight, kLocal), "3/5/2024, 1:00:59 AM +01'00'");
  EXPECT_EQ(Text("BEHIND5:30", kJustAfterMidnight, kLocal), "3/4/2024, 6:30:59 PM -05'30'");
  EXPECT_EQ(Text("UTC0", kJustAfterMidnight, kLocal), "3/5/2024 Z");
  EXPECT_EQ(FormatTimestamp(kAfternoon, UtcSuffix::None), u"2024.03.05 14:07:09");
  EXPECT_EQ(FormatTimestamp(kAfternoon, UtcSuffix::Z), u"2024.03.05 14:07:09 Z");
}

TEST_F(Dates, ConvertFileTimes) {
  constexpr DateTimeFormat kDate{.shortDate = true, .dateOnly = true, .locale = kLocaleUsEnglish};
  EXPECT_EQ(SystemTimeToValue({1970, 1, 0, 1}), 116444736000000000U);
  EXPECT_GT(GetSystemTimeValue(), SystemTimeToValue(kAfternoon));
  EXPECT_EQ(FormatFileTimeValue(SystemTimeToValue(kAfternoon), kDate), u"3/5/2024");
  // The low half comes first. With a low half of zero this value lies about 72 seconds after 1970
  // began, still on the same day.
  EXPECT_EQ(FormatFileTime({0, 0x019DB1DF}, kDate), u"1/1/1970");
  // Zero stands for no date and gives an empty text, not the first day of 1601.
  EXPECT_EQ(FormatFileTime({}, kDate), u"");
  EXPECT_EQ(FormatFileTimeValue(UINT64_MAX, kDate), u"");
}

TEST_F(Dates, ConvertAutomationDatesOnBothSidesOfTheirEpoch) {
  // Day 0 is 30 December 1899, and the fraction counts forward even when the date is negative. So
  // -1.25 is 29 December at 06:00, where plain addition would give 28 December at 18:00.
  for (const auto& [date, time] : {std::pair{45356.75, SYSTEMTIME{2024, 3, 2, 5, 18}},
                                   {-1.25, SYSTEMTIME{1899, 12, 5, 29, 6}}}) {
    EXPECT_EQ(platform::VariantTimeToSystemTime(date), time);
    EXPECT_EQ(platform::SystemTimeToVariantTime(time), date);
  }
  for (const double date : {std::numeric_limits<double>::quiet_NaN(), 1e300, -200000.0}) {
    EXPECT_FALSE(platform::VariantTimeToSystemTime(date)) << date;
  }
}

TEST(Resources, AreFoundByModuleTypeAndNumber) {
  EXPECT_EQ(LoadXmlResource(7), "\xEF\xBB\xBF<a>\xC3\xA9</a>\n");
  // Resource 8 exists and is empty, which differs from 9, which does not exist and gives no value.
  EXPECT_EQ(LoadXmlResource(nullptr, 8), "");
  EXPECT_FALSE(LoadXmlResource(9));
  EXPECT_FALSE(FindOwnResource("PNG", 7));
  // stdout merely serves as a pointer that is not null and names no module.
  EXPECT_FALSE(LoadXmlResource(stdout, 7));
}

TEST(Version, IsReadFromTheFileWithUsEnglishAsTheFallback) {
  const auto strings = GetModuleVersionStrings(nullptr);
  ASSERT_TRUE(strings);
  // The text keeps 65537, but the packed number has 16 bits for each part, so 0x10001 shrinks to 1
  // there.
  EXPECT_EQ(strings->version, u"3.2.65537.7");
  EXPECT_EQ(strings->description, u"Prüfprogramm");
  EXPECT_EQ(strings->specialBuild, u"");
  EXPECT_EQ(GetModuleVersionValue(nullptr).value().version, 0x0003'0002'0001'0007U);
  EXPECT_EQ(GetProductVersionText(nullptr), u"Foliant 3.2.65537.7");
  EXPECT_EQ(GetProductVersionText(stdout), u"Foliant 0.0.0.0");
}

TEST(Version, IsMissingInFilesThatAreCutShortOrNoModules) {
  const test::TempFolder folder;
  const std::string module = test::ReadFile(std::u16string_view(GetModulePath()));
  // All but the empty prefix still begin like a module, so the reader must check every offset
  // against the real length.
  for (const size_t length : {0, 40, 100, 900}) {
    folder.Write("cut", module.substr(0, length));
    EXPECT_FALSE(GetFileVersionStrings(folder.WidePath("cut"))) << length;
  }
  EXPECT_FALSE(GetFileVersionNumbers(u""));
}

TEST(Version, NumbersEndAtTheFirstThatIsNotWellFormed) {
  EXPECT_EQ(ParseVersionNumbers(u"1.2.3.4.5"), (VersionNumbers{1, 2, 3, 4}));
  // An empty part counts as zero and reading goes on, unlike the malformed "2b" below, which ends
  // it and loses the 3 as well.
  EXPECT_EQ(ParseVersionNumbers(u"10..3"), (VersionNumbers{10, 0, 3, 0}));
  EXPECT_EQ(ParseVersionNumbers(u"1.2b.3"), (VersionNumbers{1, 0, 0, 0}));
  // This is 2^32 + 1, which would wrap round to 1 if overflow went unnoticed.
  EXPECT_EQ(ParseVersionNumbers(u"1.4294967297"), (VersionNumbers{1, 0, 0, 0}));
  // The high 16 bits are the major number and the low 16 the minor one; a major number of zero
  // gives an empty text.
  EXPECT_EQ(FormatVersionWord(0x50002), u"5.2");
  EXPECT_EQ(FormatVersionWord(0xFFFF), u"");
}

TEST(Registry, GivesStringsOnly) {
  using platform::RegistryValue;
  const auto key = platform::RegistryKey::CurrentUser().SubKey(u"Strings");
  // Four characters with a null in the middle; reading stops there and yields "ab".
  key.SetValue(u"Cut", RegistryValue::FromText({u"ab\0c", 4}));
  key.SetValue(u"Empty", RegistryValue::FromText(u""));
  key.SetValue(u"Number", {platform::RegistryType::Dword, {4, std::byte{1}}});
  for (const auto& [name, error, expected] : {std::tuple{u"cUT", SystemError::None, u"ab"},
                                              {u"Empty", SystemError::None, u""},
                                              {u"Number", SystemError::InvalidData, u""},
                                              {u"Missing", SystemError::FileNotFound, u""}}) {
    // Starts filled so that the failing rows prove the old text is cleared.
    U16String text = u"old";
    EXPECT_EQ(QueryRegistryString(key, name, text), error);
    EXPECT_EQ(text, expected);
  }
  EXPECT_EQ(GetExtensionForMimeType(u"application/PDF"), u".pdf");
  EXPECT_EQ(GetExtensionForMimeType(u"application"), u"");
}

TEST(Registry, DeletesATreeAndNotItsNeighbour) {
  const auto root = platform::RegistryKey::CurrentUser();
  const auto inside = root.SubKey(u"Tree\\Leaf");
  // Shares its first letters with "Tree", so deleting by bare prefix would wrongly take it along.
  const auto beside = root.SubKey(u"Treetop");
  for (const auto& key : {inside, beside})
    key.SetValue(u"", platform::RegistryValue::FromText(u"x"));
  U16String text;
  EXPECT_EQ(DeleteRegistryTree(root, u"tree"), SystemError::None);
  EXPECT_EQ(QueryRegistryString(inside, u"", text), SystemError::FileNotFound);
  EXPECT_EQ(QueryRegistryString(beside, u"", text), SystemError::None);
  EXPECT_EQ(DeleteRegistryTree(root, u"tree"), SystemError::FileNotFound);
}

TEST(MutexLock, ExcludesOtherThreadsAndGivesABorrowedHandleBack) {
  platform::NamedMutex slot;
  EXPECT_FALSE(MutexLock(slot).IsLocked());
  ASSERT_TRUE(CreateNamedMutex(slot, u"turns"));
  std::string order;
  // Declared outside the block because it can only be joined once the lock is released; joining
  // inside would wait for ever.
  std::thread rival;
  {
    // Takes the handle out of the slot for as long as the lock lives, then puts it back.
    const MutexLock borrowing(slot);
    EXPECT_FALSE(slot.IsOpen());
    rival = std::thread([&order] {
      const MutexLock owning(platform::NamedMutex::Create("turns"));
      order += "second";
    });
    // Gives the rival time to reach the mutex. A working lock passes whatever the timing; the
    // pause only makes a broken one likely to show.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    order += "first ";
  }
  rival.join();
  EXPECT_EQ(order, "first second");
  EXPECT_TRUE(slot.IsOpen());
  CloseHandleSlot(slot);
  EXPECT_FALSE(slot.IsOpen());
}

TEST(InitializeComRetry, KeepsTheCountOfInitialisations) {
  struct Case {
    int before;
    HRESULT result;
    ApartmentType type;
    int after;
  };
  // The second case starts with two multithreaded initialisations. Switching must undo both,
  // initialise anew and restore the count, giving 2 + 1 = 3. With 256 the switch is given up, and
  // type and count stay as they were.
  for (const Case& each : {Case{0, S_OK, ApartmentType::SingleThreaded, 1},
                           Case{2, S_OK, ApartmentType::SingleThreaded, 3},
                           Case{256, RPC_E_CHANGED_MODE, ApartmentType::MultiThreaded, 256}}) {
    for (int i = 0; i < each.before; ++i) platform::CoInitializeEx(ApartmentType::MultiThreaded);
    EXPECT_EQ(InitializeComRetry(ApartmentType::SingleThreaded), each.result);
    int count = 0;
    // Counts by undoing one initialisation at a time, which also leaves the thread uninitialised
    // for the next case.
    for (ApartmentType type{}; Succeeded(GetApartmentType(type)); ++count) {
      EXPECT_EQ(type, each.type);
      platform::CoUninitialize();
    }
    EXPECT_EQ(count, each.after);
  }
}

TEST(UniqueId, HasThreeForms) {
  constexpr GUID kGuid = MakeGuid("00000055-0000-0000-0102-0304FFFFFFFF");
  EXPECT_EQ(FormatUniqueId(kGuid, IdForm::Hexadecimal), u"00000055-0000-0000-01020304ffffffff");
  // 128 bits at six per character take 22 characters. The first byte is 0x55, so the first groups
  // are 21 and 16, written L and G in an alphabet of digits followed by capitals.
  EXPECT_EQ(FormatUniqueId(kGuid, IdForm::Base64), u"LG00000000010WC4#####m");
  // Each 32-bit word becomes five characters, except that a zero word shortens to "z". The first
  // word is 85, hence the digits 0, 0, 0, 1, 0.
  EXPECT_EQ(FormatUniqueId(kGuid, IdForm::Base85), u"!!!\"!z\"9S]+s8W-!");
  EXPECT_NE(NewUniqueId(IdForm::Base64), NewUniqueId(IdForm::Base64));
  EXPECT_THAT(ToUtf8(NewGuidText()).c_str(),
              testing::MatchesRegex(R"(\{[0-9A-F]{8}(-[0-9A-F]{4}){2}-[0-9A-F]{16}\})"));
}

TEST(TextPieces, AreCutAtTheirMarks) {
  EXPECT_EQ(GetDottedSegment(u"a;b.c.d;e", -1), u"a");
  EXPECT_EQ(GetDottedSegment(u"a;b.c.d;e", 0), u"c.d");
  EXPECT_EQ(GetDottedSegment(u"a;b.c.d;e", 2), u"");
  EXPECT_EQ(GetFirstToken(u"\"/my tools/a,b\" -x"), u"/my tools/a,b");
  EXPECT_EQ(GetFirstToken(u"\"open end"), u"open end");
  EXPECT_EQ(GetFirstToken(u"tool,1 x"), u"tool");
  EXPECT_EQ(EvenChunkSize(10, 4), 3U);
  EXPECT_EQ(EvenChunkSize(12, 4), 4U);
  EXPECT_EQ(EvenChunkSize(10, 3), 3U);
}

TEST(TextPieces, ConvertWholeHoweverMuchTheyGrow) {
  NarrowString out;
  // Three units grow to nine bytes, so a buffer sized by the source length would be too small.
  EXPECT_TRUE(WideString(u"日本語").ToAnsiText(out));
  EXPECT_EQ(out.View(), "日本語");
  // An empty source counts as failure, yet the target is still emptied of its former text.
  EXPECT_FALSE(WideString().ToUtf8Text(out));
  EXPECT_TRUE(out.IsEmpty());
}

TEST(Clipboard, IsEmptiedByAnEmptyText) {
  EXPECT_TRUE(CopyTextToClipboard(u"kept"));
  EXPECT_EQ(platform::GetClipboardText(), u"kept");
  // Returns false but clears the clipboard all the same, so "kept" is gone.
  EXPECT_FALSE(CopyTextToClipboard(u""));
  EXPECT_FALSE(platform::GetClipboardText());
}

}  // namespace
}  // namespace foliant
