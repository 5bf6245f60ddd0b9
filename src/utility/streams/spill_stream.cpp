/*
 * Passes each operation on to one of two inner streams, a memory block or a temporary file, and
 * moves the data between them as the size changes. Clones share both inner streams and the pointer
 * to the current one, so they all switch together. Each clone has its own position, which is set
 * on the backing before a transfer and, for Read and Write, taken back afterwards. SetSize is
 * where the backing is chosen, and Write reaches it through MakeRoom.
 */
#include "utility/streams/spill_stream.h"

#include <algorithm>

#include "utility/streams/memory_streams.h"
#include "utility/streams/temp_file_stream.h"

namespace foliant {
namespace {

/// Clear does not shrink a block of up to this size.
constexpr int64_t kLargeCapacity = 0x100000;

}  // namespace

struct SpillStream::Impl : StreamImpl {
  U16String folder;
  U16String prefix;
  TempFileStream file;
  MemoryBlockStream memory;
  Stream* current = &memory;
  int64_t threshold = kDefaultThreshold;
};

SpillStream::SpillStream(std::u16string_view folder, std::u16string_view prefix,
                         int64_t threshold) {
  impl_ = MakeCom<Impl>();
  State().threshold = std::max(threshold, kMinThreshold);
  // Reset goes first because SetTempLocation requires an open stream.
  RequireMemory(Succeeded(Reset()) && Succeeded(SetTempLocation(folder, prefix)));
}

HRESULT SpillStream::Reset() {
  Impl& state = State();
  position_ = 0;
  state.current = &state.memory;
  if (state.file.IsOpen()) state.file.SetSize(0);
  return state.memory.Allocate();
}

HRESULT SpillStream::Clear(ClearOptions options) {
  Impl& state = State();
  // Size 0 is within half of any threshold, so this brings the stream back to memory. The file
  // then holds nothing that is needed and can be closed.
  RETURN_IF_FAILED(SetSize(0));
  RETURN_IF_FAILED(options.closeFile ? state.file.Close() : Compact());
  if (!options.shrinkMemory || state.memory.GetCapacity() <= kLargeCapacity) return S_OK;
  return state.memory.Allocate();
}

HRESULT SpillStream::SetTempLocation(std::u16string_view folder, std::u16string_view prefix) {
  RETURN_IF_FAILED(Require());
  return Allocating([&] {
    State().folder = folder;
    State().prefix = prefix;
    return S_OK;
  });
}

bool SpillStream::IsInFile() const { return State().current == &State().file; }

HRESULT SpillStream::Read(std::span<std::byte> buffer, size_t& read) {
  read = 0;
  RETURN_IF_FAILED(SeekBacking());
  const HRESULT result = Backing().Read(buffer, read);
  position_ = Backing().Tell();
  return result;
}

HRESULT SpillStream::Write(std::span<const std::byte> data, size_t& written) {
  written = 0;
  RETURN_IF_FAILED(Require());
  RETURN_IF_FAILED(MakeRoom(data.size()));
  // This must follow MakeRoom, which may switch the backing. With threshold 0x10000, writing 0x20
  // bytes at 0xFFF0 needs 0x10010, so the data moves to the file before the write.
  RETURN_IF_FAILED(SeekBacking());
  const HRESULT result = Backing().Write(data, written);
  position_ = Backing().Tell();
  return result;
}

HRESULT SpillStream::ReadAt(std::span<std::byte> buffer, SeekOrigin origin, int64_t offset,
                            size_t& read) {
  read = 0;
  // The backing resolves SeekOrigin::Current against its own position, which another clone may
  // have moved.
  RETURN_IF_FAILED(SeekBacking());
  return Backing().ReadAt(buffer, origin, offset, read);
}

HRESULT SpillStream::SetSize(int64_t size) {
  RETURN_IF_FAILED(Require());
  if (size < 0) return stream_error::kInvalidArgument;
  RETURN_IF_FAILED(EnsureBacking(size));
  RETURN_IF_FAILED(Backing().SetSize(size));
  position_ = std::min(position_, size);
  return S_OK;
}

HRESULT SpillStream::Compact() {
  TempFileStream& file = State().file;
  if (!file.IsOpen()) return S_OK;
  // While the data is in memory, an open file is only a leftover from earlier use, so its content
  // can go.
  if (!IsInFile()) RETURN_IF_FAILED(file.SetSize(0));
  return file.Compact();
}

HRESULT SpillStream::ReleaseBuffers() { return State().file.ReleaseBuffers(); }

HRESULT SpillStream::Close() {
  position_ = 0;
  const HRESULT fileResult = State().file.Close();
  const HRESULT memoryResult = State().memory.Close();
  return Failed(fileResult) ? fileResult : memoryResult;
}

SpillStream::Impl& SpillStream::State() const { return static_cast<Impl&>(*impl_); }

Stream& SpillStream::Backing() const { return *State().current; }

HRESULT SpillStream::SeekBacking() {
  // A clone may have cut the data short of this stream's position.
  return Backing().Seek(SeekOrigin::Begin, std::min(position_, GetSize()));
}

HRESULT SpillStream::EnsureBacking(int64_t size) {
  Impl& state = State();
  // The two limits keep a size that hovers around the threshold from causing a copy each time. By
  // default the data leaves memory above 0x4000000 bytes and returns at 0x2000000 or less.
  const int64_t limit = IsInFile() ? state.threshold / 2 : state.threshold;
  const bool needsFile = size > limit;
  if (needsFile == IsInFile()) return S_OK;
  if (needsFile && !state.file.IsOpen()) {
    RETURN_IF_FAILED(state.file.Open(state.prefix, state.folder));
  }
  Stream& target = needsFile ? static_cast<Stream&>(state.file) : state.memory;
  RETURN_IF_FAILED(Backing().CopyContentTo(target, size));
  // The switch waits until the copy is complete, so a failure above leaves the stream on the
  // backing that still has its data.
  state.current = &target;
  return S_OK;
}

}  // namespace foliant
