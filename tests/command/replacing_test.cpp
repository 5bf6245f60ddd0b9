// How an export puts its package in the place of an earlier file: on each road that leads there,
// the earlier file stays as it was until the package is complete and on the disk, and also after
// the place has changed during the run into something that may not be replaced.

#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <optional>

#include "host/progress.h"
#include "standalone/cli/arguments.h"
#include "standalone/cli/conversion.h"
#include "standalone/cli/failure.h"
#include "support/full_disk.h"
#include "support/host/test_host.h"
#include "support/sample_pdfs.h"
#include "support/special_files.h"

namespace foliant::test {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;

/// The export command through its save dialog, the converter entry as the host's Save As calls it,
/// and the command line.
enum class Road { ExportCommand, ConverterEntry, CommandLine };

std::string NameRoad(const testing::TestParamInfo<Road>& road) {
  constexpr std::string_view kNames[] = {"ExportCommand", "ConverterEntry", "CommandLine"};
  return std::string(kNames[static_cast<int>(road.param)]);
}

class Replacing : public testing::TestWithParam<Road> {
 protected:
  Replacing() {
    NumberedPages(2).Save(folder.Path("in.pdf"));
    folder.Write("other", "another file");
  }

  fs::path Output() const { return folder.Path("out.docx"); }

  /// Whether the run has succeeded. The command line runs in this process, with its own host.
  bool Export() const {
    if (GetParam() == Road::CommandLine) {
      const std::string input = folder.Path("in.pdf"), output = Output();
      const char* words[] = {input.c_str(), output.c_str(), "--quiet"};
      try {
        standalone::Convert(standalone::ParseArguments(words));
        return true;
      } catch (const standalone::Failure&) {
        return false;
      }
    }
    TestHost host;
    host.Open(folder.Path("in.pdf"));
    host.user.saveAs = Output();
    const HRESULT result = GetParam() == Road::ExportCommand
                               ? host.app.Export(Format::Docx)
                               : host.app.SaveAs(Format::Docx, Output());
    return Succeeded(result);
  }

  void ExpectUntouched() const {
    EXPECT_EQ(folder.Read("out.docx"), "earlier");
    EXPECT_EQ(folder.Read("other"), "another file");
    EXPECT_THAT(folder.Names(), ElementsAre("in.pdf", "other", "out.docx"));
  }

  TempFolder folder;
};

TEST_P(Replacing, RefusesAPlaceThatChangesDuringTheRunIntoWhatMayNotBeReplaced) {
  struct Change {
    std::string_view into;
    std::function<void(const fs::path&)> make;
  };
  const Change changes[] = {
      {"a pipe", [](const fs::path& path) { mkfifo(path.c_str(), 0666); }},
      {"a socket", MakeSocket},
      {"a link to a device", [](const fs::path& path) { fs::create_symlink("/dev/null", path); }},
      {"a read-only file",
       [](const fs::path& path) {
         std::ofstream(path) << "earlier";
         fs::permissions(path, fs::perms::owner_read);
       }},
      {"a link to another file",
       [&](const fs::path& path) { fs::create_symlink(folder.Path("other"), path); }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.into);
    folder.Write("out.docx", "earlier");
    std::optional<fs::file_type> changed;
    const FileStepHook hook([&](platform::FileStep) {
      if (!changed) {
        fs::remove(Output());
        change.make(Output());
        changed = fs::symlink_status(Output()).type();
      }
      return S_OK;
    });
    EXPECT_FALSE(Export());
    EXPECT_EQ(fs::symlink_status(Output()).type(), changed);
    EXPECT_EQ(folder.Read("other"), "another file");
    EXPECT_THAT(folder.Names(), ElementsAre("in.pdf", "other", "out.docx"));
    fs::remove(Output());
  }
}

TEST_P(Replacing, KeepsTheEarlierFileWhenAnyFileOnTheWayCannotBeFlushedOrPutInPlace) {
  for (const platform::FileStep failing :
       {platform::FileStep::Flush, platform::FileStep::Replace}) {
    uint64_t count = 0;
    {
      const FileStepHook counting([&](platform::FileStep step) {
        count += step == failing;
        return S_OK;
      });
      ASSERT_TRUE(Export());
    }
    // Each file that is put in place on the way is flushed and put in place once.
    ASSERT_GT(count, 0U);
    for (uint64_t n = 1; n <= count; ++n) {
      folder.Write("out.docx", "earlier");
      uint64_t seen = 0;
      const FileStepHook hook([&](platform::FileStep step) {
        return step == failing && ++seen == n ? FullDisk::kResult : S_OK;
      });
      EXPECT_FALSE(Export()) << n << " of " << count;
      ExpectUntouched();
    }
  }
}

TEST_P(Replacing, PutsThePackageInPlaceWithTheOwnerAndGroupOfTheEarlierFile) {
  if (geteuid() != 0) GTEST_SKIP() << "only the superuser gives a file away";
  constexpr uid_t kOwner = 4321;
  constexpr gid_t kGroup = 4322;
  folder.Write("out.docx", "earlier");
  ASSERT_EQ(chown(Output().c_str(), kOwner, kGroup), 0);
  ASSERT_TRUE(Export());
  struct stat status {};
  ASSERT_EQ(stat(Output().c_str(), &status), 0);
  EXPECT_EQ(status.st_uid, kOwner);
  EXPECT_EQ(status.st_gid, kGroup);
  EXPECT_THAT(folder.Names(), ElementsAre("in.pdf", "other", "out.docx"));
}

INSTANTIATE_TEST_SUITE_P(Roads, Replacing,
                         testing::Values(Road::ExportCommand, Road::ConverterEntry,
                                         Road::CommandLine),
                         NameRoad);

TEST(SaveDialog, LeavesAnExistingFileAsItWasWhenTheRunIsCancelled) {
  TestHost host(NumberedPages(2));
  const fs::path output = host.OutputPath(Format::Docx);
  host.folder.Write(output.filename().string(), "earlier");
  const auto earlier = fs::file_time_type::clock::now() - std::chrono::hours(24);
  fs::last_write_time(output, earlier);
  host.user.cancelAtPoll = 1;
  EXPECT_EQ(host.Export(Format::Docx), kProgressCancelled);
  EXPECT_EQ(host.folder.Read(output.filename().string()), "earlier");
  EXPECT_EQ(fs::last_write_time(output), earlier);
}

}  // namespace
}  // namespace foliant::test
