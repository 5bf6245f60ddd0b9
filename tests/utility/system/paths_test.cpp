/*
 * Checks path handling from plain text editing up to real files and folders. The Paths tests
 * compare strings without creating files; the FileInfo and Folders tests mostly work in a
 * TempFolder and confirm the outcome through std::filesystem. Both separators and Windows path
 * forms are used throughout on a system with slashes, so many cases guard against misreading a
 * character that is legal in a file name here.
 */
#include "utility/system/paths.h"

#include <gmock/gmock.h>

#include "platform/file.h"
#include "support/temp_folder.h"
#include "utility/system/file_info.h"
#include "utility/system/folders.h"

namespace foliant {
namespace {

namespace fs = std::filesystem;
using namespace std::literals;
using test::TempFolder;
using testing::ElementsAre;
using Text = std::u16string_view;

TEST(Paths, SplitIntoFolderNameAndExtension) {
  // Either separator or a drive colon ends the folder part, and the last dot starts the extension
  // unless it is the first character: "c.tar.gz" gives "c.tar" and "gz", ".profile" has none. For
  // "\name" the parts overlap, since the name keeps the backslash.
  const struct {
    Text path, folder, name, stem, extension;
  } cases[] = {
      {u"/a\\b/c.tar.gz", u"/a\\b/", u"c.tar.gz", u"c.tar", u"gz"},
      {u"a.b\\c", u"a.b\\", u"c", u"c", u""},
      {u"C:name.", u"", u"name.", u"name", u""},
      {u"\\name", u"\\", u"\\name", u"\\name", u""},
      {u".profile", u"", u".profile", u".profile", u""},
      {u"folder/", u"folder/", u"", u"", u""},
      {u"", u"", u"", u"", u""},
  };
  for (const auto& row : cases) {
    EXPECT_EQ(GetFolderPart(row.path), row.folder);
    EXPECT_EQ(GetFileNamePart(row.path), row.name);
    EXPECT_EQ(GetFileNamePart(row.path, false), row.stem);
    EXPECT_EQ(GetExtension(row.path), row.extension);
  }
}

TEST(Paths, NamesAreEdited) {
  // The new extension may come with or without its dot. A dot in a folder name does not count, so
  // "a.b/c" gets ".x" appended, and an empty extension takes the dot away too.
  const struct {
    Text path, extension, changed;
  } cases[] = {{u"a.pdf", u".docx", u"a.docx"},
               {u"a.b/c", u"x", u"a.b/c.x"},
               {u"a.", u"x", u"a.x"},
               {u"a..b", u"x", u"a..x"},
               {u"a.pdf", u"", u"a"}};
  for (const auto& row : cases) {
    U16String path(row.path);
    EXPECT_TRUE(ChangeExtension(path, row.extension));
    EXPECT_EQ(Text(path), row.changed);
  }
  // The list ignores case and empty entries. A colon ends the folder part here, but with the last
  // argument true it stays in the name.
  EXPECT_EQ(StripKnownExtension(u"in/a:b.PDF", u"xps;;pdf"), u"b"sv);
  EXPECT_EQ(StripKnownExtension(u"in/a:b.pdfx", u"xps;;pdf", true), u"a:b.pdfx"sv);
  EXPECT_EQ(Text(MakeSafeFileName(u"in/a<b>?.pdf")), u"a b  .pdf"sv);
  EXPECT_EQ(Text(MakeSafeFileName(u"/etc")), u"etc"sv);
}

TEST(Paths, TheCharacterRuleLetsDrivesAndThePrefixPass) {
  // The colon is accepted after a drive letter that ends the path or is followed by a separator,
  // so "C:foo" fails below. The question mark passes as part of the leading prefix.
  for (const Text path : {u"C:", u"C:\\a", u"\\\\?\\C:/a", u"/a b/ü"}) {
    EXPECT_FALSE(HasInvalidPathChars(path));
  }
  for (const Text path : {u"C:foo", u"a?/", u"ab?c", u"*", u"a|b", u"\"a\""}) {
    EXPECT_TRUE(HasInvalidPathChars(path));
  }
}

TEST(Paths, AreComparedCombinedAndMadeRelative) {
  // Case, also of Ä, the kind of separator, a trailing one and resolved ".." steps make no
  // difference.
  EXPECT_TRUE(PathsEqual(u"/Äpfel/b/", u"\\äpfel\\x\\..\\B"));
  EXPECT_FALSE(PathsEqual(u"/a/b", u"a/b"));
  // Two empty paths do not count as equal.
  EXPECT_FALSE(PathsEqual(u"", u""));
  EXPECT_EQ(Text(CombinePath(u"..\\c.pdf", u"/a/b")), u"/a/c.pdf"sv);
  EXPECT_EQ(Text(CombinePath(u"/c.pdf", u"/a/b")), u"/c.pdf"sv);
  EXPECT_EQ(Text(MakeRelativePath(u"/a/c/d.pdf", u"/a/b/")), u"../c/d.pdf"sv);
  EXPECT_EQ(Text(MakeRelativePath(u"/a/d.pdf", u"/a")), u"./d.pdf"sv);
  // Paths on different drives have no relative form, and the result is empty.
  EXPECT_EQ(Text(MakeRelativePath(u"D:\\a", u"C:\\b")), u""sv);
}

TEST(Paths, MatchPatternLists) {
  // An empty list matches everything, while a list of nothing but separators, as below, matches
  // nothing. Both ; and | separate patterns.
  for (const Text patterns : {u"", u"*.xps;; *.PDF", u"x|r?p*t.*", u"*.*", u"*p*f"}) {
    EXPECT_TRUE(MatchesPatternList(u"Report.pdf", patterns));
  }
  // A pattern must cover the whole name, and ? needs one character, so "report.pdf?" fails.
  for (const Text patterns : {u";", u"*.pd", u"report.pdf?", u"eport*"}) {
    EXPECT_FALSE(MatchesPatternList(u"Report.pdf", patterns));
  }
}

TEST(FileInfo, LocalPathsAreRecognisedByTheirForm) {
  // An incomplete escape such as "%2" stays as it is, and "%00" makes the text no path at all. The
  // host localhost is dropped; another host becomes a network path.
  const struct {
    Text text, path;
  } cases[] = {
      {u"/no/such.pdf", u"/no/such.pdf"},
      {u"C:\\no", u"C:\\no"},
      {u"\\\\server\\share", u"\\\\server\\share"},
      {u"FILE:///a%20b/%C3%BC%2", u"/a b/ü%2"},
      {u"file://localhost/a", u"/a"},
      {u"file:///C:/a", u"C:/a"},
      {u"file://server/share", u"\\\\server/share"},
      {u"file:///a%00b", u""},
      {u"http://example.org/a", u""},
      {u"//example.org/a", u""},
      {u"C:a", u""},
      {u"", u""},
  };
  for (const auto& row : cases) {
    // A refused text becomes an empty path, so the rows with an empty second column expect a
    // refusal.
    EXPECT_EQ(Text(ResolveLocalPath(row.text, false).value_or(LocalPath()).path), row.path);
  }
}

TEST(FileInfo, TellsFilesFromFoldersAndFromNothing) {
  const TempFolder folder;
  fs::permissions(folder.Write("in/ü b", "12345"), fs::perms::owner_exec, fs::perm_options::add);
  const std::u16string file = folder.WidePath("in\\ü b");

  const auto found = FindFileInfo(file);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->name, u"ü b");
  EXPECT_EQ(found->size, 5U);
  // Write times count units of 100 ns from 1601; 11644473600 seconds lie between that and the Unix
  // epoch of 1970.
  const auto unixTime = static_cast<double>(found->writeTime) / 1e7 - 11644473600.0;
  EXPECT_NEAR(unixTime, static_cast<double>(std::time(nullptr)), 60);
  EXPECT_TRUE(IsExecutableFile(file));
  EXPECT_TRUE(IsLocalFilePath(u"file://" + file));
  EXPECT_FALSE(IsLocalFilePath(folder.WidePath("in\\/")));
  // The star must be taken as a literal name, not as a pattern that finds the file in the folder.
  EXPECT_FALSE(PathExists(folder.WidePath("in/*")));
  for (const std::string name : {"a:b", "a?", "*", "\"q\"", "<a>", "a|b", "10:30/c?"}) {
    folder.Write("odd/" + name, "");
    EXPECT_TRUE(PathExists(folder.WidePath("odd/" + name))) << name;
  }
  // Cut at the embedded null, the path would name the existing file, so the whole text has to be
  // looked at.
  EXPECT_FALSE(PathExists(file + u'\0' + u"more"));
  EXPECT_FALSE(PathExists(u"//"));
  // A known local file gives false, a missing one no answer; callers must keep the two apart.
  EXPECT_EQ(IsWebDavResource(file), false);
  EXPECT_EQ(IsWebDavResource(folder.WidePath("none")), std::nullopt);
}

TEST(Folders, ALongPathReachesTheSameFileInEveryForm) {
  const TempFolder folder;
  // Two names of 150 characters make the path longer than the classic Windows limit of 260.
  const std::string deep = std::string(150, 'a') + "/ü b/" + std::string(150, 'c');
  ASSERT_EQ(CreateFolderPath(folder.WidePath(deep)), S_OK);
  EXPECT_EQ(CreateFolderPath(folder.WidePath(deep + "\\")), S_OK);

  U16String scratch;
  U16String again;
  const std::u16string path = folder.WidePath(deep + "\\file");
  const Text form = LongPathForm(path, scratch);
  EXPECT_EQ(form, u"\\\\?\\UNC\\" + path.substr(1));
  // Applying the form twice must change nothing. The second call has its own string, because form
  // is a view that may lie in scratch.
  EXPECT_EQ(LongPathForm(form, again), form);
  ASSERT_EQ(platform::File().Create(form), S_OK);
  EXPECT_TRUE(fs::exists(folder.Path(deep + "/file")));
  EXPECT_TRUE(PathExists(path));
  EXPECT_TRUE(PathExists(form));

  // The appended s turns the last name into "files", so this makes new folders beside the file
  // just created.
  ASSERT_EQ(CreateFolderPath(U16String(form) + u"s/more"), S_OK);
  EXPECT_TRUE(fs::is_directory(folder.Path(deep + "/files/more")));
  // A prefix taken literally would have left a folder of that name in the current folder.
  EXPECT_FALSE(fs::exists("UNC"));
}

TEST(Folders, AFileInTheWayIsAFailure) {
  const TempFolder folder;
  folder.Write("file", "");
  EXPECT_TRUE(Failed(CreateFolderPath(folder.WidePath("file"))));
  EXPECT_TRUE(Failed(CreateFolderPath(folder.WidePath("file/below"))));
  EXPECT_EQ(CreateFolderPath(u""), MakeResult(0x83FF00A1));
}

TEST(Folders, DeletingATreeNeverLeavesIt) {
  const TempFolder folder;
  folder.Write("outside/file", "kept");
  folder.Write("tree/a/b/not UTF-8 \xFF", "");
  // Here the backslashes belong to a single file name. Read as separators, they would lead the
  // deletion to outside/file.
  folder.Write("tree/..\\outside\\file", "");
  // The links must go without being followed, or the kept file would be lost.
  fs::create_directory_symlink(folder.Path("outside"), folder.Path("tree/a/link"));
  fs::create_directory_symlink(folder.Path("outside"), folder.Path("link"));

  // With true the folder is emptied but remains.
  EXPECT_TRUE(DeleteFolderTree(folder.WidePath("tree/"), true));
  EXPECT_TRUE(fs::is_empty(folder.Path("tree")));
  EXPECT_TRUE(DeleteFolderTree(folder.WidePath("tree")));
  // The trailing separator must not make the link resolve to its target.
  EXPECT_TRUE(DeleteFolderTree(folder.WidePath("link/")));
  EXPECT_FALSE(DeleteFolderTree(folder.WidePath("outside/file")));
  EXPECT_THAT(folder.Names(), ElementsAre("outside"));
  EXPECT_EQ(folder.Read("outside/file"), "kept");
}

TEST(Folders, UniqueNamesAvoidTheFilesThatExist) {
  const TempFolder folder;
  const std::u16string place = folder.WidePath("10:30/");
  // The colon in the folder name must not be mistaken for the end of a drive.
  ASSERT_EQ(CreateFolderPath(place), S_OK);
  for (int count = 0; count < 20; ++count) {
    const auto unique = MakeUniqueFileName(place, u"page", u"png");
    ASSERT_TRUE(unique);
    EXPECT_EQ(Text(unique->path), place + unique->name.c_str() + u".png");
    // CreateNew fails on an existing file, so a repeated name would show here, and the file
    // created makes the next round avoid it.
    ASSERT_EQ(platform::File().Open(unique->path, platform::Disposition::CreateNew,
                                    platform::FileAccess::ReadWrite),
              S_OK);
  }
}

TEST(Folders, TheProcessFindsItsPlaces) {
  for (const U16String& place : {GetUserTempFolder(), GetCurrentFolder()}) {
    bool isFolder = false;
    EXPECT_TRUE(PathExists(place, &isFolder) && isFolder);
    EXPECT_TRUE(place.ends_with(u'\\'));
  }
  EXPECT_TRUE(GetTempFolderFor(true).ends_with(u"\\Temp\\"));

  // A static object lies in the program's image, so its address must lead to the same path as the
  // call without one.
  static const int kInThisProgram = 0;
  EXPECT_TRUE(IsExecutableFile(GetModulePath()));
  EXPECT_EQ(Text(GetModulePath(&kInThisProgram)), Text(GetModulePath()));
  // The address of a function in the platform library must lead to that library and not to the
  // program.
  const auto* inLibrary = reinterpret_cast<const void*>(&platform::GetTempPath);
  EXPECT_EQ(Text(GetModulePath(inLibrary)), Text(GetModuleFolder() + u"libfoliant_platform.so"));
}

}  // namespace
}  // namespace foliant
