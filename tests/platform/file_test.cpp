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
  EXPECT_TRUE(Failed(file.OpenForReading(folder.WidePath())));
  EXPECT_TRUE(Failed(file.Open(path, Disposition::CreateNew, FileAccess::ReadWrite)));

  ASSERT_EQ(file.Open(path, Disposition::OpenAlways, FileAccess::ReadWrite), S_OK);
  std::array<std::byte, 16> buffer{};
  size_t read = 0;
  ASSERT_EQ(file.Seek(3), S_OK);
  ASSERT_EQ(file.Read(buffer, read), S_OK);

  ASSERT_EQ(file.Create(path), S_OK);
  ASSERT_EQ(file.Write(std::span(buffer).first(read)), S_OK);
  ASSERT_EQ(file.Close(), S_OK);
  EXPECT_EQ(folder.Read("file"), "tent");
}

TEST(File, AFullDeviceIsReported) {
  File file;
  ASSERT_EQ(file.Open(u"/dev/full", Disposition::OpenExisting, FileAccess::ReadWrite), S_OK);
  EXPECT_EQ(file.Write(std::array<std::byte, 1>{}), ToResult(SystemError::DiskFull));
}

TEST(File, TemporaryNamesDifferAndStayInTheirFolder) {
  const TempFolder folder;
  std::u16string path;
  ASSERT_EQ(GetTempFileName(folder.WidePath(), u"../", path), S_OK);
  ASSERT_EQ(GetTempFileName(folder.WidePath(), u"../", path), S_OK);
  EXPECT_EQ(folder.Names().size(), 2U);
  EXPECT_EQ(DeleteFile(path), S_OK);
  EXPECT_EQ(DeleteFile(path), ToResult(SystemError::FileNotFound));
}

}  // namespace
}  // namespace foliant::platform
