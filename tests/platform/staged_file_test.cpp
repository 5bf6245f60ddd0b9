/*
 * Checks how StagedFile replaces a target in two steps: Create makes a file beside the place that
 * links lead to, the caller fills it through Path, and Commit flushes it and moves it over the
 * target. Destroying the object without a commit removes the file and leaves the target alone. A
 * FileStepHook shows a test the Flush and Replace steps and can make one of them fail.
 */
#include "platform/staged_file.h"

#include <gmock/gmock.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <functional>

#include "platform/file.h"
#include "platform/system_error.h"
#include "support/full_disk.h"
#include "support/special_files.h"
#include "support/temp_folder.h"

namespace foliant::platform {
namespace {

namespace fs = std::filesystem;
using test::MakeSocket;
using test::TempFolder;
using testing::ElementsAre;
using testing::StartsWith;

TEST(StagedFiles, ReplaceWhatALinkLeadsToAndKeepItsPermissionsOrMakeIt) {
  const TempFolder folder;
  // Group write without group read is a mix that a usual umask would not leave on a new file, so
  // finding it afterwards shows that it was carried over.
  const fs::perms shared = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_write;
  fs::permissions(folder.Write("real", "earlier"), shared);
  fs::create_symlink("real", folder.Path("link"));

  // The pass without a commit has to come first: both passes expect "earlier" in "real", which the
  // commit changes to "new".
  for (const bool commit : {false, true}) {
    StagedFile staged;
    ASSERT_EQ(staged.Create(folder.WidePath("link")), S_OK);
    const fs::path path = staged.Path();
    // The name is built from "real", where the link leads, and not from "link".
    EXPECT_THAT(path.filename().string(), StartsWith(".real.foliant-"));
    folder.Write(path.filename().string(), "new");
    EXPECT_EQ(folder.Read("real"), "earlier");
    // Without a commit this compares S_OK with itself, and the destructor at the end of the pass
    // discards the staged file.
    EXPECT_EQ(commit ? staged.Commit() : S_OK, S_OK);
  }
  EXPECT_THAT(folder.Names(), ElementsAre("link", "real"));
  EXPECT_TRUE(fs::is_symlink(folder.Path("link")));
  EXPECT_EQ(folder.Read("real"), "new");
  EXPECT_EQ(fs::status(folder.Path("real")).permissions(), shared);

  fs::create_directory(folder.Path("sub"));
  // Here the link leads to nothing, so the file is staged in "sub" and Commit creates "made".
  // Nothing was written to it, so it is empty.
  fs::create_symlink("sub/made", folder.Path("dangling"));
  StagedFile staged;
  ASSERT_EQ(staged.Create(folder.WidePath("dangling")), S_OK);
  EXPECT_EQ(fs::path(staged.Path()).parent_path(), folder.Path("sub"));
  ASSERT_EQ(staged.Commit(), S_OK);
  EXPECT_TRUE(fs::is_symlink(folder.Path("dangling")));
  EXPECT_EQ(folder.Read("sub/made"), "");
}

TEST(StagedFiles, LookAgainAtTheTargetWhenTheyCommit) {
  constexpr HRESULT kNoFile = ToResult(SystemError::BadFileType);
  struct Change {
    std::string_view into;
    // Runs between Create and Commit and receives the target's path after the file there was
    // removed.
    std::function<void(const fs::path&)> make;
    HRESULT refusal;
  };
  const TempFolder folder;
  folder.Write("elsewhere", "another file");
  const Change changes[] = {
      {"a pipe", [](const fs::path& path) { mkfifo(path.c_str(), 0666); }, kNoFile},
      {"a socket", MakeSocket, kNoFile},
      {"the null device", [](const fs::path& path) { fs::create_symlink("/dev/null", path); },
       kNoFile},
      {"a read-only file",
       [&](const fs::path& path) {
         fs::permissions(folder.Write(path.filename().string(), "kept"), fs::perms::owner_read);
       },
       E_ACCESSDENIED},
      {"a link to another file",
       [&](const fs::path& path) { fs::create_symlink(folder.Path("elsewhere"), path); },
       ToResult(SystemError::TargetChanged)},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.into);
    const fs::path target = folder.Write("target", "earlier");
    StagedFile staged;
    ASSERT_EQ(staged.Create(target.u16string()), S_OK);
    // Kept to check that a refused commit leaves the staged file in place. The destructor then
    // removes it, as the folder's names after the loop show.
    const fs::path path = staged.Path();
    // The name must be free, since mkfifo and create_symlink fail on one that exists.
    fs::remove(target);
    change.make(target);
    // Taken without following links, so that a link put in the target's place must still be a link
    // after the refusal.
    const fs::file_status before = fs::symlink_status(target);
    EXPECT_EQ(staged.Commit(), change.refusal);
    EXPECT_EQ(fs::symlink_status(target).type(), before.type());
    EXPECT_EQ(folder.Read("elsewhere"), "another file");
    EXPECT_TRUE(fs::exists(path));
    // Removes a link itself and not what it leads to, so "elsewhere" lasts through all cases.
    fs::remove(target);
  }
  EXPECT_THAT(folder.Names(), ElementsAre("elsewhere"));
}

TEST(StagedFiles, PutNothingInPlaceThatIsNotOnTheDisk) {
  const TempFolder folder;
  const fs::path target = folder.Write("target", "earlier");
  for (const FileStep failing : {FileStep::Flush, FileStep::Replace}) {
    std::vector<FileStep> steps;
    // The hook refers to steps and failing, and so is declared after them. It outlives staged,
    // which is declared later still.
    const test::FileStepHook hook([&](FileStep step) {
      steps.push_back(step);
      return step == failing ? test::FullDisk::kResult : S_OK;
    });
    StagedFile staged;
    ASSERT_EQ(staged.Create(target.u16string()), S_OK);
    EXPECT_EQ(staged.Commit(), test::FullDisk::kResult);
    // A failed Flush must end the commit, so Replace is not reached. When Replace fails, it is the
    // last step too.
    EXPECT_EQ(steps.back(), failing);
    EXPECT_EQ(folder.Read("target"), "earlier");
  }
  EXPECT_THAT(folder.Names(), ElementsAre("target"));
}

TEST(StagedFiles, FlushWhatMovesIntoThemOnceWhenTheyCommit) {
  const TempFolder folder;
  const fs::path target = folder.Write("target", "earlier");
  std::vector<FileStep> steps;
  const test::FileStepHook hook([&](FileStep step) {
    steps.push_back(step);
    return S_OK;
  });
  StagedFile staged;
  ASSERT_EQ(staged.Create(target.u16string()), S_OK);
  const fs::path package = folder.Write("package", "new");
  // A move onto a staged path skips the flush, because Commit flushes the file before it reaches
  // the target. So one Flush covers the content.
  ASSERT_EQ(ReplaceFile(package.u16string(), staged.Path()), S_OK);
  EXPECT_THAT(steps, ElementsAre(FileStep::Replace));
  EXPECT_EQ(folder.Read("target"), "earlier");
  steps.clear();
  ASSERT_EQ(staged.Commit(), S_OK);
  EXPECT_THAT(steps, ElementsAre(FileStep::Flush, FileStep::Replace));
  EXPECT_EQ(folder.Read("target"), "new");

  // Once committed, the file is in place, and what replaces it is flushed first.
  steps.clear();
  ASSERT_EQ(ReplaceFile(folder.Write("later", "later").u16string(), target.u16string()), S_OK);
  EXPECT_THAT(steps, ElementsAre(FileStep::Flush, FileStep::Replace));
}

TEST(StagedFiles, KeepTheOwnerAndGroupOfWhatTheyReplace) {
  if (geteuid() != 0) GTEST_SKIP() << "only the superuser gives a file away";
  // chown takes plain numbers, so no account with these ids has to exist.
  constexpr uid_t kOwner = 4321;
  constexpr gid_t kGroup = 4322;
  const TempFolder folder;
  const fs::path target = folder.Write("target", "earlier");
  ASSERT_EQ(chown(target.c_str(), kOwner, kGroup), 0);
  StagedFile staged;
  ASSERT_EQ(staged.Create(target.u16string()), S_OK);
  ASSERT_EQ(staged.Commit(), S_OK);
  struct stat status {};
  ASSERT_EQ(stat(target.c_str(), &status), 0);
  EXPECT_EQ(status.st_uid, kOwner);
  EXPECT_EQ(status.st_gid, kGroup);
}

TEST(StagedFiles, AreRemovedAtOnceWhileTheyAreWatched) {
  const TempFolder folder;
  // Held by pointer so that it can be destroyed while second is still staged.
  auto first = std::make_unique<StagedFile>();
  StagedFile second;
  ASSERT_EQ(first->Create(folder.WidePath("one")), S_OK);
  ASSERT_EQ(second.Create(folder.WidePath("two")), S_OK);
  const std::u16string kept = first->Path();
  first.reset();
  // A file under the name that first has given up must survive RemoveLeftovers, which takes away
  // the one that second still holds. A destroyed object therefore may not leave its path on the
  // watch list.
  folder.Write(fs::path(kept).filename().string(), "not a staged file any more");
  EXPECT_EQ(folder.Names().size(), 2U);
  RemoveLeftovers();
  EXPECT_THAT(folder.Names(), ElementsAre(fs::path(kept).filename().string()));
}

}  // namespace
}  // namespace foliant::platform
