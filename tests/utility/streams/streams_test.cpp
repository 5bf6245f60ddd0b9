/*
 * Checks the streams over memory, mapped files, temporary files and COM against literal results
 * and a plain string as model. One parameterised suite holds the behaviour shared by the growing
 * kinds, and the separate tests cover what is particular to one class. InMemory, Put and Content
 * build, fill and read back streams, so a test mostly compares strings. Real folders, a file size
 * limit and a simulated full disk provoke the failures, after which the earlier data must still be
 * there.
 */
#include <gmock/gmock.h>
#include <sys/resource.h>

#include <csignal>
#include <limits>
#include <random>

#include "support/full_disk.h"
#include "support/temp_folder.h"
#include "utility/streams/com_stream_wrapper.h"
#include "utility/streams/memory_streams.h"
#include "utility/streams/spill_stream.h"
#include "utility/streams/stream_com_adapter.h"
#include "utility/streams/temp_file_stream.h"

namespace foliant {
namespace {

namespace fs = std::filesystem;
using namespace stream_error;
using platform::Disposition;
using test::TempFolder;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::MatchesRegex;

// A mapped file's capacity starts at this size, and the spill tests use it as their threshold.
constexpr int64_t kUnit = 0x10000;
// Added to a position above zero this overflows 64 bits, so it tests that a seek checks before it
// adds.
constexpr int64_t kHuge = std::numeric_limits<int64_t>::max();
constexpr HRESULT kDiskFull = MakeResult(0x83FF0070);

// The standard fixes this generator's sequence, so the same length and seed give the same text in
// each run and a failure can be repeated.
std::string Noise(size_t length, unsigned seed = 1) {
  std::minstd_rand random(seed);
  std::string text(length, 0);
  for (char& character : text) character = static_cast<char>(random());
  return text;
}

std::span<std::byte> Bytes(std::string& text) { return std::as_writable_bytes(std::span(text)); }

HRESULT Put(Stream& stream, std::string_view text) {
  return stream.WriteAll(std::as_bytes(std::span(text)));
}

// The result of ReadAt is dropped on purpose of the cut below: a short or failed read gives a
// shorter string, which the caller's comparison then shows.
std::string Content(Stream& stream) {
  std::string text(static_cast<size_t>(stream.GetSize()), 0);
  size_t read = 0;
  stream.ReadAt(Bytes(text), SeekOrigin::Begin, 0, read);
  return text.substr(0, read);
}

// The position is left behind the text, so a following write or copy appends to it.
Owned<MemoryBlockStream> InMemory(std::string_view text) {
  auto stream = MakeOwned<MemoryBlockStream>();
  EXPECT_EQ(stream->Allocate(), S_OK);
  EXPECT_EQ(Put(*stream, text), S_OK);
  return stream;
}

/// The contract that every stream that can grow keeps.
class GrowingStream : public testing::TestWithParam<StreamKind> {
 protected:
  void SetUp() override {
    if (GetParam() == StreamKind::MemoryBlock) {
      stream = InMemory("");
    } else if (GetParam() == StreamKind::Spill) {
      stream = MakeOwned<SpillStream>(folder.WidePath(), u"~opt", kUnit);
    } else if (GetParam() == StreamKind::MappedFile) {
      auto file = MakeOwned<TempFileStream>();
      ASSERT_EQ(file->Open(u"", folder.WidePath()), S_OK);
      stream = std::move(file);
    } else {
      auto wrapper = MakeOwned<ComStreamWrapper>();
      // The memory stream is a temporary that is gone after this statement, and the adapter's own
      // reference goes at the end of the branch. What they held must live on through the wrapper.
      const auto adapter = MakeCom<StreamComAdapter>(*InMemory(""));
      ASSERT_EQ(wrapper->Attach(adapter.Get(), StreamMode::ReadWrite), S_OK);
      stream = std::move(wrapper);
    }
    ASSERT_EQ(stream->GetKindAlias(), GetParam());
  }

  TempFolder folder;
  Owned<Stream> stream;
};

INSTANTIATE_TEST_SUITE_P(Kinds, GrowingStream,
                         testing::Values(StreamKind::MemoryBlock, StreamKind::Spill,
                                         StreamKind::MappedFile, StreamKind::ComWrapper));

TEST_P(GrowingStream, FollowsAStringThroughRandomWritesCutsAndCompactions) {
  std::mt19937 random(7);
  std::string model;
  for (unsigned step = 1; step <= 100; ++step) {
    const size_t at = random() % (model.size() + 1);
    // The cut goes to at / 2, which never exceeds the present size, so SetSize does not grow the
    // stream here. The position may have been behind the new end and must have been pulled back.
    if (step % 9 == 0) {
      ASSERT_EQ(stream->SetSize(static_cast<int64_t>(at / 2)), S_OK);
      ASSERT_LE(stream->Tell(), stream->GetSize());
      model.resize(at / 2);
    } else {
      // Each third step that is not a cut may write almost three units, enough to cross the spill
      // threshold and several file units; the others stay below 100 bytes. A length of 0 occurs
      // too and must succeed.
      const std::string piece = Noise(random() % (step % 3 == 0 ? 3 * kUnit : 100), step);
      ASSERT_EQ(stream->Seek(SeekOrigin::Begin, static_cast<int64_t>(at)), S_OK);
      ASSERT_EQ(Put(*stream, piece), S_OK);
      ASSERT_EQ(stream->Tell(), static_cast<int64_t>(at + piece.size()));
      // The replace stops at the end of the model and appends the rest, which is what a write
      // running past the end of the stream has to do.
      model.replace(at, piece.size(), piece);
    }
    if (step % 20 == 0) {
      ASSERT_EQ(stream->Compact(), S_OK);
    }
    ASSERT_TRUE(Content(*stream) == model) << "step " << step;
  }
}

TEST_P(GrowingStream, RefusesWhatLiesOutsideItsData) {
  ASSERT_EQ(Put(*stream, "abc"), S_OK);
  std::string buffer(8, 0);
  // Starts at 1, so the check for 0 proves that the failed read has set the count.
  size_t read = 1;
  EXPECT_EQ(stream->Read(Bytes(buffer), read), kEndOfData);
  EXPECT_EQ(read, 0U);
  // With three bytes of data, position 3 is still valid and 4 is the first that is not.
  EXPECT_EQ(stream->Seek(SeekOrigin::Begin, 4), kInvalidSeekPosition);
  EXPECT_EQ(stream->Seek(SeekOrigin::End, -4), kInvalidSeekPosition);
  EXPECT_EQ(stream->Seek(SeekOrigin::Current, kHuge), kInvalidSeekPosition);
  EXPECT_EQ(stream->Seek(SeekOrigin{3}, 0), kInvalidSeekMode);
  EXPECT_EQ(stream->SetSize(-1), kInvalidArgument);
  EXPECT_TRUE(Failed(stream->SetSize(kHuge)));
  EXPECT_EQ(stream->Tell(), 3);
  EXPECT_EQ(Content(*stream), "abc");

  EXPECT_TRUE(Succeeded(stream->Close()));
  Owned<Stream> clone;
  EXPECT_EQ(Put(*stream, "x"), kNotOpen);
  EXPECT_EQ(stream->Clone(clone), kNotOpen);
}

TEST_P(GrowingStream, ACloneHasItsOwnPositionAndOutlivesTheOriginal) {
  ASSERT_EQ(Put(*stream, "abcdef"), S_OK);
  Owned<Stream> clone;
  ASSERT_EQ(stream->Clone(clone), S_OK);
  EXPECT_TRUE(clone->SharesImpl(*stream));
  // The clone starts at 0 and overwrites "ab", while the original stays at 6. Both see the change
  // because they share the data.
  ASSERT_EQ(Put(*clone, "XY"), S_OK);
  EXPECT_EQ(stream->Tell(), 6);
  EXPECT_EQ(Content(*stream), "XYcdef");
  stream.reset();
  EXPECT_EQ(Content(*clone), "XYcdef");
}

TEST(Stream, ComparesRangesAndWholeStreams) {
  const std::string start = Noise(5000);
  const auto low = InMemory(start + "c");
  // The last byte is negative as a signed char, so the order comes out right only if bytes are
  // compared as unsigned: 0x63 is below 0xF0.
  const auto high = InMemory(start + "\xF0");
  EXPECT_EQ(low->CompareWhole(*high), kStreamSmaller);
  EXPECT_EQ(high->CompareWhole(*low), kStreamGreater);
  EXPECT_EQ(InMemory("z")->CompareWhole(*low), kStreamSmaller);
  // The first 5000 bytes are equal and the difference lies just behind them. Asking for 6000
  // exceeds the 5001 that exist, which is a failure and not an order.
  EXPECT_EQ(low->Compare(5000, 0, *high, 0), kStreamEqual);
  EXPECT_EQ(low->Compare(6000, 0, *high, 0), kShortTransfer);
}

TEST(Stream, ACopyFromAShortSourceTellsHowFarItCame) {
  const auto target = InMemory(">");
  int64_t copied = 0;
  // Four bytes before the end of "abcdef" leaves "cdef", so 4 of the 100 bytes arrive. They are
  // kept in the target although the call reports the end.
  EXPECT_EQ(target->CopyFrom(*InMemory("abcdef"), SeekOrigin::End, -4, 100, copied), kEndOfData);
  EXPECT_EQ(copied, 4);
  EXPECT_EQ(Content(*target), ">cdef");
  // Assign replaces the whole content; the longer old text must leave no tail behind "xy".
  EXPECT_EQ(target->Assign(*InMemory("xy")), S_OK);
  EXPECT_EQ(Content(*target), "xy");
}

TEST(MemoryBlockStream, GrowsByItsGranularity) {
  // A positive granularity is the step: with 100, a size of 101 needs 200. Zero gives steps of
  // 4096. With -2 the 8192 bytes grow by 4096 to 12288, and with -9 by 2048 to 10240; a request of
  // 20000 goes past one step and ends at 20480.
  const struct {
    int64_t size, granularity, capacity, newSize, newCapacity;
  } cases[] = {
      {0, 100, 100, 101, 200},       {10, 64, 64, 64, 64},           {0, 0, 4096, 5000, 8192},
      {8192, -2, 8192, 9000, 12288}, {8192, -2, 8192, 20000, 20480}, {8192, -9, 8192, 9000, 10240},
  };
  for (const auto& row : cases) {
    MemoryBlockStream stream;
    ASSERT_EQ(stream.Allocate(row.size, row.granularity), S_OK);
    EXPECT_EQ(stream.GetCapacity(), row.capacity);
    ASSERT_EQ(stream.SetSize(row.newSize), S_OK);
    EXPECT_EQ(stream.GetCapacity(), row.newCapacity);
  }
}

TEST(MemoryBlockStream, AppendsItsOwnDataWhileTheBlockMoves) {
  const std::string text = Noise(4096);
  const auto stream = InMemory(text);
  // The source lies in the stream's own block, which has to grow for the second 4096 bytes. If the
  // block moves, the bytes must still come from valid memory.
  ASSERT_EQ(stream->WriteAll({stream->GetBuffer(), text.size()}), S_OK);
  EXPECT_TRUE(Content(*stream) == text + text);
}

TEST(FixedMemoryBlockStream, StaysWithinTheBlockAndItsAccess) {
  std::string block = "....";
  FixedMemoryBlockStream stream;
  EXPECT_EQ(stream.Attach(Bytes(block), StreamMode{4}), kInvalidAccessMode);
  ASSERT_EQ(stream.Attach(Bytes(block), StreamMode::Read), S_OK);
  EXPECT_EQ(Put(stream, "x"), kInvalidAccessMode);

  // Attaching again puts the stream back at the start of the same block, now with write access
  // alone.
  ASSERT_EQ(stream.Attach(Bytes(block), StreamMode::Write), S_OK);
  EXPECT_EQ(stream.ReadExactly(Bytes(block)), kInvalidAccessMode);
  ASSERT_EQ(Put(stream, "a"), S_OK);
  int64_t copied = 0;
  // Three places are left for five bytes. A full target cuts the copy short and still gives S_OK,
  // unlike a source that runs out; the next Put fails because no byte fits.
  EXPECT_EQ(stream.CopyFrom(*InMemory("bcdef"), SeekOrigin::Begin, 0, 5, copied), S_OK);
  EXPECT_EQ(copied, 3);
  EXPECT_EQ(Put(stream, "x"), kEndOfData);
  EXPECT_EQ(block, "abcd");
}

TEST(MappedFileStream, LeavesExactlyItsDataUnderTheNewName) {
  const TempFolder folder;
  const std::u16string path = folder.WidePath("größe 2");
  folder.Write("taken", "old");
  {
    // The scope ends the stream before the file is read below. Its capacity was a whole unit, so
    // closing must cut the file back to the ten bytes written.
    MappedFileStream stream;
    ASSERT_EQ(
        stream.Open(folder.Path("größe 1").native(), Disposition::CreateNew, StreamMode::Write),
        S_OK);
    EXPECT_EQ(stream.GetCapacity(), kUnit);
    ASSERT_EQ(Put(stream, "0123456789"), S_OK);
    // A rename must not replace an existing file, and the stream has to remain usable under its
    // old name.
    EXPECT_TRUE(Failed(stream.Rename(folder.WidePath("größe 1"), folder.WidePath("taken"))));
    ASSERT_EQ(stream.Rename(folder.WidePath("größe 1"), path), S_OK);
    ASSERT_EQ(stream.ReopenReadOnly(path), S_OK);
    EXPECT_EQ(Put(stream, "x"), kInvalidAccessMode);
    ASSERT_EQ(stream.ReopenReadWrite(path), S_OK);
    // Reopening starts at position 0, so this overwrites the first digit and does not append.
    ASSERT_EQ(Put(stream, "x"), S_OK);
  }
  EXPECT_EQ(folder.Read("größe 2"), "x123456789");
  EXPECT_EQ(folder.Read("taken"), "old");
}

TEST(MappedFileStream, ReadsFilesOfAnySize) {
  const TempFolder folder;
  MappedFileStream stream;
  const auto open = [&](std::string_view name) {
    return stream.Open(folder.WidePath(name), Disposition::OpenExisting, StreamMode::Read);
  };
  EXPECT_EQ(open("missing"), MakeResult(0x83FF0002));
  folder.Write("empty", "");
  // An empty file counts as success, but the stream is not open afterwards, so callers cannot take
  // S_OK as proof of an open stream.
  EXPECT_EQ(open("empty"), S_OK);
  EXPECT_FALSE(stream.IsOpen());

  const std::string text = Noise(2 * kUnit + 100);
  folder.Write("long", text);
  ASSERT_EQ(open("long"), S_OK);
  // The view for a position on a unit boundary starts one unit earlier. The length of two units
  // and 100 bytes makes reading the whole text need more than one position of the view.
  EXPECT_EQ(stream.ViewStartFor(2 * kUnit), kUnit);
  EXPECT_TRUE(Content(stream) == text);
}

TEST(MappedFileStream, AWriteThatTheSystemHasNoRoomForFailsAndKeepsTheData) {
  const TempFolder folder;
  MappedFileStream stream;
  ASSERT_EQ(stream.Open(folder.WidePath("file"), Disposition::CreateNew, StreamMode::Write), S_OK);
  ASSERT_EQ(Put(stream, "kept"), S_OK);

  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  // The soft limit alone is lowered; with the hard limit unchanged the process may raise it again.
  const rlimit small{2 * kUnit, limit.rlim_max};
  // Growing a file beyond the limit raises SIGXFSZ, which ends the process by default. Ignored, it
  // leaves a failed system call that the stream can report.
  const auto handler = std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &small);
  const HRESULT result = Put(stream, Noise(3 * kUnit));
  setrlimit(RLIMIT_FSIZE, &limit);
  std::signal(SIGXFSZ, handler);

  EXPECT_TRUE(Failed(result));
  EXPECT_EQ(Content(stream), "kept");
  // Declared after the stream, so the disk is full just for Close, which must pass the failure on
  // to its caller.
  const test::FullDisk fullDisk;
  EXPECT_EQ(stream.Close(), kDiskFull);
}

TEST(MappedFileStream, ACloneSurvivesTheFileBeingCutUnderIt) {
  TempFileStream stream;
  ASSERT_EQ(stream.Open(), S_OK);
  Owned<Stream> clone;
  ASSERT_EQ(stream.Clone(clone), S_OK);
  ASSERT_EQ(Put(*clone, Noise(3 * kUnit)), S_OK);
  // Size 0 and Compact shorten the file while the clone may still have its old three units mapped.
  // Touching mapped pages behind a file's end raises SIGBUS, so the clone must notice the cut
  // before it writes.
  ASSERT_EQ(stream.SetSize(0), S_OK);
  ASSERT_EQ(stream.Compact(), S_OK);
  EXPECT_EQ(Put(*clone, "x"), S_OK);
  // An explicit Close ends the shared file for the clone as well, whereas destroying the original
  // leaves a clone working.
  stream.Close();
  EXPECT_EQ(Put(*clone, "x"), kNotOpen);
}

TEST(TempFileStream, IsPrivateAndGoesWithItsLastHolderUnlessKept) {
  const TempFolder folder;
  Owned<Stream> clone;
  {
    TempFileStream stream;
    ASSERT_EQ(stream.Open(u"a", folder.WidePath(), true), S_OK);
    ASSERT_THAT(folder.Names(), ElementsAre(MatchesRegex("aci[0-9A-F]+\\.tmp")));
    EXPECT_EQ(fs::status(stream.GetPath()).permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_EQ(Put(stream, "data"), S_OK);
    ASSERT_EQ(stream.MakeReadOnly(), S_OK);
    ASSERT_EQ(stream.Clone(clone), S_OK);
  }
  // The stream is gone, but the clone still holds the file; the reset below removes the last
  // holder and with it the file.
  EXPECT_EQ(folder.Names().size(), 1U);
  clone.reset();
  EXPECT_THAT(folder.Names(), IsEmpty());

  TempFileStream named;
  ASSERT_EQ(named.OpenNamed(folder.WidePath("kept"), false), S_OK);
  ASSERT_EQ(named.Clone(clone), S_OK);
  ASSERT_EQ(Put(named, "data"), S_OK);
  // Keeping is a property of the shared file: it is set through one holder and must still count
  // after the other has closed.
  EXPECT_TRUE(named.SetKeep(true));
  clone->Close();
  EXPECT_EQ(folder.Read("kept"), "data");
}

TEST(SpillStream, MovesToAFilePastTheThresholdAndBackAtHalfOfIt) {
  const TempFolder folder;
  const std::string text = Noise(kUnit + 1);
  // Although 1000 is given, a full unit of 65536 bytes stays in memory, and one byte more moves
  // the data to a file.
  SpillStream stream(folder.WidePath(), u"~opt", 1000);
  ASSERT_EQ(Put(stream, text.substr(0, kUnit)), S_OK);
  EXPECT_FALSE(stream.IsInFile());
  ASSERT_EQ(Put(stream, text.substr(kUnit)), S_OK);
  EXPECT_TRUE(stream.IsInFile());
  EXPECT_TRUE(Content(stream) == text);
  // The file is in use, yet the folder shows no name for it.
  EXPECT_THAT(folder.Names(), IsEmpty());

  // The way back has a lower limit: 32769 bytes stay in the file and 32768 return to memory, so
  // small changes around the threshold do not move the data each time.
  ASSERT_EQ(stream.SetSize(kUnit / 2 + 1), S_OK);
  EXPECT_TRUE(stream.IsInFile());
  ASSERT_EQ(stream.SetSize(kUnit / 2), S_OK);
  EXPECT_FALSE(stream.IsInFile());
  EXPECT_TRUE(Content(stream) == text.substr(0, kUnit / 2));
}

TEST(SpillStream, KeepsItsDataInMemoryWhenTheFileFails) {
  const TempFolder folder;
  SpillStream stream(folder.WidePath("missing"), u"~opt", kUnit);
  ASSERT_EQ(Put(stream, "kept"), S_OK);
  // The four bytes held plus a unit pass the threshold, so a file is needed, and its folder does
  // not exist.
  EXPECT_TRUE(Failed(Put(stream, Noise(kUnit))));
  ASSERT_EQ(stream.SetTempLocation(folder.WidePath(), u"~opt"), S_OK);
  {
    const test::FullDisk fullDisk;
    EXPECT_EQ(Put(stream, Noise(kUnit)), kDiskFull);
  }
  EXPECT_EQ(Content(stream), "kept");
  // This succeeds directly behind "kept", so the failed attempts must have changed neither the
  // data nor the position.
  EXPECT_EQ(Put(stream, Noise(kUnit)), S_OK);
  EXPECT_TRUE(Content(stream) == "kept" + Noise(kUnit));
}

TEST(SpillStream, ClearGivesBackALargeBlock) {
  SpillStream stream(u"");
  ASSERT_EQ(stream.SetSize(0x200000), S_OK);
  // By default Clear empties the stream but keeps its 2 MB block for reuse; shrinkMemory brings it
  // back to 4096 bytes.
  ASSERT_EQ(stream.Clear({}), S_OK);
  EXPECT_EQ(stream.GetCapacity(), 0x200000);
  ASSERT_EQ(stream.Clear({.shrinkMemory = true}), S_OK);
  EXPECT_EQ(stream.GetCapacity(), 4096);
  EXPECT_EQ(stream.GetSize(), 0);
}

TEST(StreamComAdapter, WhatTheHostWritesIsReadFromTheStart) {
  SpillStream stream(u"");
  // The adapter has a position of its own, so its write leaves the stream at 0 and the read below
  // finds the text without a seek.
  ASSERT_EQ(MakeCom<StreamComAdapter>(stream)->Write("font", 4, nullptr), S_OK);
  std::string text(4, 0);
  ASSERT_EQ(stream.ReadExactly(Bytes(text)), S_OK);
  EXPECT_EQ(text, "font");
}

TEST(StreamComAdapter, ReadsAndCopiesUpToTheEndWithoutFailing) {
  const std::string text = Noise(3000);
  const auto source = MakeCom<StreamComAdapter>(*InMemory(text));
  const auto target = InMemory("old");
  uint64_t position = 0;
  ASSERT_EQ(source->Seek(10, STREAM_SEEK_SET, nullptr), S_OK);
  // The refused seek still reports the position, which remains 10.
  EXPECT_EQ(source->Seek(1, STREAM_SEEK_END, &position), kInvalidSeekPosition);
  EXPECT_EQ(position, 10U);

  uint64_t read = 0;
  uint64_t written = 0;
  // The largest count means up to the end: 3000 bytes less the 10 skipped. The target's adapter
  // starts at 0, so "old" is overwritten.
  EXPECT_EQ(source->CopyTo(MakeCom<StreamComAdapter>(*target).Get(), UINT64_MAX, &read, &written),
            S_OK);
  EXPECT_EQ(read, 2990U);
  EXPECT_EQ(written, 2990U);
  EXPECT_TRUE(Content(*target) == text.substr(10));

  char byte = 0;
  uint32_t count = 1;
  // At the end the adapter gives S_OK with a count of 0, where Stream::Read gives kEndOfData.
  EXPECT_EQ(source->Read(&byte, 1, &count), S_OK);
  EXPECT_EQ(count, 0U);
  EXPECT_EQ(source->Read(nullptr, 1, &count), E_POINTER);
  EXPECT_EQ(source->CopyTo(nullptr, 1, nullptr, nullptr), kNothingToAttach);
  EXPECT_EQ(MakeCom<StreamComAdapter>(MemoryBlockStream())->Read(&byte, 1, &count), E_FAIL);
}

}  // namespace
}  // namespace foliant
