/*
 * Runs File, GetTempFileName, DeleteFile and ReplaceFile on real paths in a TempFolder, so the
 * outcomes come from the file system itself. A test states an exact result through ToResult where
 * the code matters, and elsewhere asks merely whether the call failed. No state passes from one
 * test to the next, as each makes what it needs. ASSERT guards steps whose result later lines
 * build on.
 */
#include "platform/file.h"

#include <gmock/gmock.h>

#include <array>

#include "platform/system_error.h"
#include "support/temp_folder.h"

namespace foliant::platform {
namespace {

using test::TempFolder;

TEST(File, EachDispositionTreatsAnExistingFileItsWay) {
  const TempFolder folder;
  folder.Write("file", "content");
  const std::u16string path = folder.WidePath("file");
  File file;
  // The path is the folder itself, so opening must fail although something exists there. The same
  // File object is used again after both refusals.
  EXPECT_TRUE(Failed(file.OpenForReading(folder.WidePath())));
  EXPECT_TRUE(Failed(file.Open(path, Disposition::CreateNew, FileAccess::ReadWrite)));

  // OpenAlways must keep the content: from offset 3 of "content" the read gives the four bytes
  // "tent", so read becomes 4 although the buffer holds 16.
  ASSERT_EQ(file.Open(path, Disposition::OpenAlways, FileAccess::ReadWrite), S_OK);
  std::array<std::byte, 16> buffer{};
  size_t read = 0;
  ASSERT_EQ(file.Seek(3), S_OK);
  ASSERT_EQ(file.Read(buffer, read), S_OK);

  // Create has to empty the file. If it did not, writing four bytes over "content" would leave
  // "tentent".
  ASSERT_EQ(file.Create(path), S_OK);
  ASSERT_EQ(file.Write(std::span(buffer).first(read)), S_OK);
  ASSERT_EQ(file.Close(), S_OK);
  EXPECT_EQ(folder.Read("file"), "tent");
}

TEST(File, AFullDeviceIsReported) {
  File file;
  // On Linux /dev/full opens normally and answers a write with "no space left", so the error
  // appears at Write and not at Open.
  ASSERT_EQ(file.Open(u"/dev/full", Disposition::OpenExisting, FileAccess::ReadWrite), S_OK);
  EXPECT_EQ(file.Write(std::array<std::byte, 1>{}), ToResult(SystemError::DiskFull));
}

TEST(File, TemporaryNamesDifferAndStayInTheirFolder) {
  const TempFolder folder;
  std::u16string path;
  // Joined to the folder as it stands, this prefix would lead to the parent. The two names counted
  // below show that both files were made inside and differ.
  ASSERT_EQ(GetTempFileName(folder.WidePath(), u"../", path), S_OK);
  ASSERT_EQ(GetTempFileName(folder.WidePath(), u"../", path), S_OK);
  EXPECT_EQ(folder.Names().size(), 2U);
  EXPECT_EQ(DeleteFile(path), S_OK);
  EXPECT_EQ(DeleteFile(path), ToResult(SystemError::FileNotFound));
}

TEST(File, AReplacementTakesThePlaceAndThePermissionsOfTheFileThatItReplaces) {
  namespace fs = std::filesystem;
  const TempFolder folder;
  const auto permissions = [&](std::string_view name) {
    return fs::status(folder.Path(name)).permissions() & fs::perms::all;
  };
  folder.Write("old", "old");
  fs::permissions(folder.Path("old"),
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::create_symlink("old", folder.Path("link"));
  std::u16string made;
  // "link" leads to an existing file and "new" names nothing, so one pass replaces and the other
  // creates. The file moved is empty, hence the empty "old" below.
  for (const std::string_view name : {"link", "new"}) {
    ASSERT_EQ(GetTempFileName(folder.WidePath(), u"kvt", made), S_OK);
    ASSERT_EQ(ReplaceFile(made, folder.WidePath(name)), S_OK) << name;
  }
  EXPECT_TRUE(fs::is_symlink(folder.Path("link")));
  EXPECT_EQ(folder.Read("old"), "");
  EXPECT_EQ(permissions("old"),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // As a file that the process creates.
  folder.Write("plain", "");
  // The expected bits depend on the umask of the process, so they are read from a file made under
  // the same one.
  EXPECT_EQ(permissions("new"), permissions("plain"));
  EXPECT_THAT(folder.Names(), testing::ElementsAre("link", "new", "old", "plain"));
  EXPECT_TRUE(Failed(ReplaceFile(folder.WidePath("none"), folder.WidePath("old"))));
}

TEST(File, AReplacementFollowsEachLinkToWhereItLeadsAndStopsAtALoop) {
  namespace fs = std::filesystem;
  const TempFolder folder;
  fs::create_directory(folder.Path("sub"));
  // "relative" leads to "absolute", which leads to a file that does not exist yet, while "loop"
  // leads to itself.
  fs::create_symlink(folder.Path("sub/made"), folder.Path("absolute"));
  fs::create_symlink("absolute", folder.Path("relative"));
  fs::create_symlink("loop", folder.Path("loop"));
  std::u16string made;
  ASSERT_EQ(GetTempFileName(folder.WidePath(), u"kvt", made), S_OK);
  // The refusal must leave the file at made where it is, since the next replacement moves it.
  EXPECT_EQ(ReplaceFile(made, folder.WidePath("loop")), ToResult(SystemError::TooManyLinks));
  ASSERT_EQ(ReplaceFile(made, folder.WidePath("relative")), S_OK);
  // symlink_status does not follow links, so a link left at this place would not pass for a
  // regular file.
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder.Path("sub/made"))));
  EXPECT_THAT(folder.Names(), testing::ElementsAre("absolute", "loop", "relative", "sub"));
}

}  // namespace
}  // namespace foliant::platform
