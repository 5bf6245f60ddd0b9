/*
 * Drives the shell helpers with tables of inputs and expected results, from joining and
 * classifying addresses to icons, item lists and opening folders. Tests that touch the file system
 * work in a temporary folder of their own. Those built on the Shell fixture also install a handler
 * that records each request before choosing its result, so a test can compare both the outcome and
 * the exact requests, in order. One test starts a real program instead and has to wait for its
 * effect.
 */
#include "utility/system/shell.h"

#include <gmock/gmock.h>

#include <thread>

#include "platform/shell_execute.h"
#include "platform/system_error.h"
#include "support/temp_folder.h"
#include "utility/system/addresses.h"
#include "utility/system/item_lists.h"
#include "utility/system/system_icons.h"
#include "utility/system/urls.h"
#include "utility/text/utf.h"

namespace foliant {
namespace {

using platform::ShellRequest;
using testing::ElementsAre;
using testing::IsEmpty;
using View = std::u16string_view;

constexpr HRESULT kNotFound = platform::ToResult(platform::SystemError::FileNotFound);

TEST(CombineUrl, ResolvesReferencesAgainstUrlsAndPaths) {
  constexpr View kWeb = u"http://a/b/c/d;p?q";
  // The percent sign, space and hash belong to the folder's name, so they must come out as %25,
  // %20 and %23. A hash in the reference still begins a fragment.
  constexpr View kFile = u"/home/me/50% #1/out.docx";
  // Each row gives base, reference and result. The base's last segment goes first, so ".." against
  // /b/c/d;p?q leaves /b/. Surplus ".." stops at the root of a URL but survives in a relative
  // base: out/ absorbs one of two, leaving "../b.pdf". A reference with its own scheme comes back
  // untouched, dots and spaces included.
  for (const auto& [base, relative, expected] : std::vector<std::tuple<View, View, const char*>>{
           {kWeb, u"g?y/../x#s", "http://a/b/c/g?y/../x#s"},
           {kWeb, u"", "http://a/b/c/d;p?q"},
           {kWeb, u"#s", "http://a/b/c/d;p?q#s"},
           {kWeb, u"..", "http://a/b/"},
           {kWeb, u"../../../g", "http://a/g"},
           {kWeb, u"/./g/.", "http://a/g/"},
           {kWeb, u"//g", "http://g"},
           {u"http://a", u"g", "http://a/g"},
           {kFile, u"HTTPS://example.org/a/../b c", "HTTPS://example.org/a/../b c"},
           {kFile, u"mailto:me@example.org", "mailto:me@example.org"},
           {kFile, u"sub\\b.pdf#page=2", "file:///home/me/50%25%20%231/sub/b.pdf#page=2"},
           {kFile, u"../é.pdf", "file:///home/me/é.pdf"},
           {kFile, u"C:\\a b.pdf", "file:///C:/a%20b.pdf"},
           {kFile, u"\\\\server\\share\\a", "file://server/share/a"},
           {u"out/a.docx", u"../../b.pdf", "../b.pdf"},
           {u"", u"b.pdf", "b.pdf"},
           {u"", u"", ""},
       }) {
    EXPECT_EQ(ToUtf8(CombineUrl(base, relative)), expected);
  }
}

TEST(Urls, AreEscapedAndUnescaped) {
  constexpr View kUrl = u"http://a/é {5%}?x y";
  // A bare percent sign is left alone by default, which is why "5%}" turns into "5%%7D".
  EXPECT_EQ(EscapeUrl(kUrl), u"http://a/%C3%A9%20%7B5%%7D?x%20y");
  EXPECT_EQ(EscapeUrl(kUrl, {.spacesOnly = true}), u"http://a/é%20{5%}?x%20y");
  // Browser mode stops escaping at the question mark, so the space in the query stays.
  EXPECT_EQ(EscapeUrl(kUrl, {.browserMode = true, .percent = true}),
            u"http://a/%C3%A9%20%7B5%25%7D?x y");
  // Here %e9 is one character, U+00E9, whereas UnescapeUtf8Url joins %C3 and %a9 into one.
  EXPECT_EQ(UnescapeUrl(u"a%20%e9"), u"a é");
  // An escape that is cut short fails the whole call; the UTF-8 variant below copies malformed
  // escapes, and %00, as they stand.
  EXPECT_FALSE(UnescapeUrl(u"a%2"));
  EXPECT_EQ(UnescapeUtf8Url(u"ü%C3%a9%00%zz%"), u"üé%00%zz%");
  EXPECT_EQ(GetUrlScheme(kUrl), u"http");
  EXPECT_EQ(GetUrlScheme(u"C:/a"), u"");

  // Starts with text already in it to show that the escaped text is appended.
  U16String json = u"=";
  EscapeJsonText(u"\t\"\\/\x1F", json);
  EXPECT_EQ(json, uR"(=\t\"\\/\u001F)");
}

TEST(Addresses, AreClassified) {
  using enum AddressKind;
  // A scheme may have 16 letters but not 17, must not start with a digit, and keeps its case.
  // Leading blanks, the no-break space among them, are skipped.
  for (const auto& [text, kind, scheme] : std::vector<std::tuple<View, AddressKind, View>>{
           {u" \u00A0HTTP://example.org", Url, u"HTTP"},
           {u"MailTo: élise@example.org", Url, u"MailTo"},
           {u"abcdefghijklmnop:\\\\x", Url, u"abcdefghijklmnop"},
           {u"abcdefghijklmnopq://x", NoScheme, u""},
           {u"word", NoScheme, u""},
           {u"1up://x", NoScheme, u""},
           {u"file:///C:/a.pdf", LocalPath, u""},
           {u"/home/a.pdf", LocalPath, u""},
           {u"../a.pdf", RelativePath, u""},
           {u"http:/x", None, u""},
           {u"http://", None, u""},
           {u"news:x", None, u""},
           {u":x", None, u""},
           {u"  ", None, u""},
       }) {
    const Address address = ClassifyAddress(text);
    EXPECT_EQ(address.kind, kind) << ToUtf8(text);
    EXPECT_EQ(address.scheme, scheme);
  }
  EXPECT_TRUE(IsEmailAddress(u"a.b+c@mail.example-1.org"));
  // The last label is bounded at both ends: "org" passes, while one letter ("c") and seven
  // ("toolong") fail.
  for (const View text : {u"", u"@b.org", u"a@.org", u"a.b@c", u"a@b.c", u"a@b.toolong",
                          u"a@b@c.org", u"a b@c.org"}) {
    EXPECT_FALSE(IsEmailAddress(text)) << ToUtf8(text);
  }
}

TEST(ShellExecute, StartsAProgramWithItsArgumentsUnread) {
  const test::TempFolder folder;
  // A command shell would split, expand or run parts of this name. One file with exactly this name
  // proves that the argument arrived whole.
  const std::string name = "a b; $(c) *";
  ASSERT_EQ(platform::ShellExecuteW({u"open", u"touch", {folder.WidePath(name)}}), S_OK);
  // The program may still be running when the call returns, so this polls for up to 1000 times 10
  // ms, about ten seconds, and stops at the first entry.
  for (int wait = 0; wait < 1000 && folder.Names().empty(); ++wait) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_THAT(folder.Names(), ElementsAre(name));
  EXPECT_EQ(platform::ShellExecuteW({u"open", folder.WidePath("missing"), {u"x"}}), kNotFound);
  EXPECT_EQ(platform::ShellExecuteW({u"open", folder.WidePath("missing")}), kNotFound);
}

class Shell : public testing::Test {
 protected:
  U16String Path(std::string_view name) const { return U16String(folder_.WidePath(name)); }

  // Uses EXPECT because ASSERT needs a function that returns void. After a failed parse the caller
  // therefore carries on with whatever the list holds.
  static ItemList Parse(View path) {
    ItemList list;
    EXPECT_EQ(ParseShellName(DesktopFolder(), path, list), S_OK);
    return list;
  }

  static U16String NameOf(const ItemList& list, DisplayName form = DisplayName::ForParsing) {
    return GetItemDisplayName(DesktopFolder(), list.get(), form);
  }

  test::TempFolder folder_;
  // Must stay declared before handler_, whose lambda appends to it through this. Members are
  // destroyed in reverse order, so the handler is gone before the vector is.
  std::vector<ShellRequest> requests_;
  /// Has no browser, and nothing for the scheme "odd".
  platform::ScopedShellHandler handler_{[this](const ShellRequest& request) {
    requests_.push_back(request);
    // A browser launch carries the address as an argument and fails here; a plain open has no
    // arguments and succeeds unless the scheme is "odd".
    return request.arguments.empty() && !request.file.starts_with(u"odd:") ? S_OK : E_FAIL;
  }};
};

TEST_F(Shell, OpensAddressesAndFallsBackFromTheBrowser) {
  EXPECT_FALSE(OpenUrl(u""));
  EXPECT_TRUE(OpenUrl(u"me@example.org"));
  EXPECT_TRUE(OpenUrl(u"http://me@a/", UrlOpener::Browser));
  // One request for the mail address and two for the browser call, the failed attempt and its
  // fallback. The empty address made none.
  ASSERT_EQ(requests_.size(), 3U);
  EXPECT_EQ(requests_[0], (ShellRequest{u"open", u"mailto:me@example.org"}));
  EXPECT_THAT(requests_[1].arguments, ElementsAre(u"http://me@a/"));
  EXPECT_EQ(requests_[2], (ShellRequest{u"open", u"http://me@a/"}));
}

TEST_F(Shell, ItemListsAreTakenApartAndJoined) {
  folder_.Write("é.txt", "");
  const ItemList parent = Parse(folder_.WidePath());
  const ItemList file = Parse(Path("é.txt"));
  const ItemList last = CopyLastItem(file.get());
  const size_t count = CountItems(file.get());
  EXPECT_EQ(NameOf(file), Path("é.txt"));
  EXPECT_EQ(NameOf(file, DisplayName::Normal), u"é.txt");
  EXPECT_EQ(count, CountItems(parent.get()) + 1);
  // An index equal to the count gives the end of the list, and only one beyond that gives null.
  EXPECT_EQ(GetItemAt(file.get(), count), file.get() + ItemListSize(file.get()));
  EXPECT_EQ(GetItemAt(file.get(), count + 1), nullptr);

  EXPECT_EQ(CompareItemLists(ConcatItemLists(parent.get(), last.get()).get(), file.get()), 0);
  EXPECT_EQ(CompareItemLists(CloneItemList(file.get()).get(), file.get()), 0);
  // When one list begins with the whole of the other, the result is the size of what is left over,
  // here the file's last item.
  EXPECT_EQ(CompareItemLists(file.get(), parent.get()), ItemSize(last.get()));
  EXPECT_EQ(CompareFirstItems(CopyFirstItem(file.get()).get(), parent.get()), 0);
  EXPECT_EQ(NameOf(CloneItemListSized(file.get(), ItemListSize(parent.get()))), NameOf(parent));
  // One short of the full size cuts into the last item, which is then dropped whole, leaving the
  // parent.
  EXPECT_EQ(NameOf(CloneItemListSized(file.get(), ItemListSize(file.get()) - 1)), NameOf(parent));
}

TEST_F(Shell, TheEmptyListIsTheDesktopAndNullSortsBeforeIt) {
  // Joining two nulls gives a real, empty list, whereas cloning null gives null.
  const ItemList empty = ConcatItemLists(nullptr, nullptr);
  ASSERT_TRUE(empty);
  EXPECT_FALSE(CopyLastItem(empty.get()));
  EXPECT_FALSE(CloneItemList(nullptr));
  EXPECT_EQ(CompareWithSpecialFolder(empty.get(), SpecialFolder::Desktop), 0);
  EXPECT_GT(CompareSpecialFolderWith(SpecialFolder::Desktop, nullptr), 0);
  EXPECT_EQ(NameOf(empty), u"/");
  EXPECT_EQ(GetSpecialFolderPath(SpecialFolder::System), u"/usr/lib\\");
  EXPECT_EQ(GetSpecialFolderPath(SpecialFolder{99}), u"");
}

TEST(Icons, ComeFromTheListThatSuitsTheSize) {
  // Positive sizes choose by threshold, while 0 to -3 pick one of the four lists directly and
  // lower numbers fall back to 32. INT32_MIN has no positive counterpart in 32 bits, so its row
  // catches a careless negation.
  for (const auto& [asked, given] : {std::pair{24, 16},
                                     {25, 32},
                                     {41, 48},
                                     {128, 48},
                                     {129, 256},
                                     {0, 16},
                                     {-1, 32},
                                     {-2, 48},
                                     {-3, 256},
                                     {-4, 32},
                                     {INT32_MIN, 32}}) {
    EXPECT_EQ(GetSystemIcon(u"pdf", asked).value().size, given) << asked;
  }
  int32_t index = -1;
  EXPECT_NE(GetSystemIcon(u"\\", 16, &index).value().pixels,
            GetSystemIcon(u"pdf", 16).value().pixels);
  EXPECT_EQ(index, GetFolderIconIndex());
  EXPECT_EQ(GetFileTypeIconIndex(u"*.PDF"), GetFileTypeIconIndex(u"pdf"));
  EXPECT_EQ(GetFileTypeIconIndex(u".pdf"), GetFileTypeIconIndex(u"pdf"));
  EXPECT_NE(GetFileTypeIconIndex(u"pdf"), GetFileTypeIconIndex(u"odd"));
  // The shield is made at the exact size asked for, 20 by 20 pixels, not at the nearest list size.
  EXPECT_EQ(LoadShieldIcon(20).value().pixels.size(), 400U);
  EXPECT_FALSE(LoadShieldIcon(-1));
}

TEST_F(Shell, DroppedShortcutsStandForTheirTargets) {
  // Made canonical because the temporary folder may itself lie behind a link, and the results are
  // compared as resolved paths.
  const U16String target(canonical(folder_.Write("sub/a.pdf", "")).u16string());
  create_symlink("sub/a.pdf", folder_.Path("link"));
  create_symlink("sub", folder_.Path("folder link"));
  const StringList names{Path("link"), Path("missing"), u"", Path("folder link")};
  // These views point into names, which must outlive them.
  const std::vector<View> dropped(names.begin(), names.end());
  EXPECT_THAT(GetDroppedFiles(dropped, DroppedFolders::Skip), ElementsAre(target));
  // Keep adds the folder behind the second link; the missing and the empty name are dropped either
  // way.
  EXPECT_EQ(GetDroppedFiles(dropped, DroppedFolders::Keep).size(), 2U);

  U16String plain = target;
  EXPECT_FALSE(ResolveShortcut(plain));
  EXPECT_EQ(plain, target);
}

TEST(Associations, NameAProgramUnlessTheFileRunsItself) {
  // The file need not exist, since its extension decides, in either case of letters.
  EXPECT_EQ(GetOpenCommandProgram(u"/nowhere/a.DOCX"), u"xdg-open");
  EXPECT_EQ(GetAssociatedProgram(u"pdffile"), u"xdg-open");
  EXPECT_EQ(GetOpenCommandProgram(u"/bin/sh"), u"/bin/sh");
  EXPECT_EQ(GetOpenCommandProgram(u"/nowhere/a"), u"");
  EXPECT_EQ(GetAssociatedProgram(u".sh"), u"");
}

TEST_F(Shell, OpensAFolderWithTheItemsThatExistSelected) {
  folder_.Write("a", "");
  folder_.Write("b", "");
  const std::u16string folder = folder_.WidePath();
  // With whole paths the folder may be empty and is then taken from the items.
  EXPECT_EQ(OpenFolderAndSelect(u"", {Path("a"), Path("b")}, ItemPaths::Whole), S_OK);
  // Blanks and line ends around the folder are trimmed, and "missing" is left out without failing
  // the call.
  EXPECT_EQ(OpenFolderAndSelect(u" " + folder + u"\r\n", {u"a", u"missing", u"b"},
                                ItemPaths::RelativeToFolder),
            S_OK);
  const ShellRequest both{u"explore", folder, {}, {folder_.WidePath("a"), folder_.WidePath("b")}};
  EXPECT_THAT(requests_, ElementsAre(both, both));
}

TEST_F(Shell, ReportsAFolderThatItCannotOpen) {
  EXPECT_EQ(OpenFolder(u" "), E_INVALIDARG);
  EXPECT_EQ(OpenFolderAndSelect(u"", {u"bare"}, ItemPaths::Whole), E_INVALIDARG);
  EXPECT_EQ(OpenFolder(Path("missing")), kNotFound);
  // Has to come before the calls below, which do reach the handler. The missing folder is thus
  // detected before any request is made.
  EXPECT_THAT(requests_, IsEmpty());
  EXPECT_EQ(OpenFolder(u"https://example.org/"), S_OK);
  // The handler's own failure code is passed back unchanged.
  EXPECT_EQ(OpenFolder(u"odd://example.org/"), E_FAIL);
}

}  // namespace
}  // namespace foliant
