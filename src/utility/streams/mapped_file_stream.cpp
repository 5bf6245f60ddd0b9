/*
 * Reads and writes a file through a mapped view of up to two granularity units that follows the
 * position. A writable file may be longer on disk than its content: capacity is the reserved
 * length, size the content, and CloseFile or Compact cuts the difference. SetCapacity and
 * CloseFile unmap the view before they change the file's length, and Traverse maps it again on
 * demand.
 */
#include "utility/streams/mapped_file_stream.h"

#include <algorithm>
#include <limits>

#include "platform/unicode.h"
#include "utility/errors/error_code.h"
#include "utility/system/system_info.h"

namespace foliant {
namespace {

using platform::Disposition;
using platform::FromSystemName;

constexpr int64_t kUnitsPerWindow = 2;

// A view has to start at a multiple of this, often 65536, the value used in the examples below.
int64_t Granularity() { return GetSystemInfoCache().system.allocationGranularity; }

/// The next multiple of the granularity above `size`.
int64_t CapacityFor(int64_t size) { return size - size % Granularity() + Granularity(); }

}  // namespace

// The view goes first, because Windows refuses to cut a file that is still mapped. The file is
// closed even when the cut fails, and the cut's error is then the one reported.
HRESULT MappedFileStream::Impl::CloseFile() {
  view.Unmap();
  const HRESULT cut = Allows(mode, StreamMode::Write) ? file.SetSize(size) : S_OK;
  const HRESULT closed = file.Close();
  capacity = size = 0;
  mode = StreamMode::None;
  return FromSystemResult(Failed(cut) ? cut : closed);
}

HRESULT MappedFileStream::Open(std::u16string_view path, Disposition disposition,
                               StreamMode access) {
  RETURN_IF_FAILED(Close());
  if (AccessBits(access) == StreamMode::None) return stream_error::kInvalidAccessMode;
  RETURN_IF_FAILED(CreateImpl());
  const bool writable = Allows(access, StreamMode::Write);
  // Write access alone is widened, because a writable mapping needs a file that can also be read.
  return OpenFile(path, disposition, writable ? StreamMode::ReadWrite : StreamMode::Read);
}

HRESULT MappedFileStream::Rename(std::u16string_view path, std::u16string_view newPath) {
  RETURN_IF_FAILED(Require());
  // An open file follows its name.
  position_ = 0;
  return Allocating([&] { return FromSystemResult(platform::MoveFile(path, newPath)); });
}

HRESULT MappedFileStream::Open(std::string_view path, Disposition disposition, StreamMode access) {
  return Allocating([&] { return Open(FromSystemName(path), disposition, access); });
}

HRESULT MappedFileStream::Rename(std::string_view path, std::string_view newPath) {
  return Allocating([&] { return Rename(FromSystemName(path), FromSystemName(newPath)); });
}

HRESULT MappedFileStream::ReopenReadOnly(std::string_view path) {
  return Allocating([&] { return ReopenReadOnly(FromSystemName(path)); });
}

HRESULT MappedFileStream::ReopenReadWrite(std::string_view path) {
  return Allocating([&] { return ReopenReadWrite(FromSystemName(path)); });
}

HRESULT MappedFileStream::SetFileEnd(int64_t offset) {
  RETURN_IF_FAILED(Require(StreamMode::Write));
  if (offset < 0) return stream_error::kInvalidArgument;
  // A mapping cannot be empty.
  RETURN_IF_FAILED(SetCapacity(std::max<int64_t>(offset, 1)));
  StoreSize(std::min(GetSize(), offset));
  return S_OK;
}

// Rounds down to a unit, then steps one back if only the last unit would remain, so that the
// window still spans two. With a capacity of 196608, position 140000 gives 131072 and then 65536,
// while position 70000 gives 65536 at once.
int64_t MappedFileStream::ViewStartFor(int64_t position) const {
  if (!impl_) return 0;
  const int64_t start = position - position % Granularity();
  const bool inLastUnit = GetCapacity() - start <= Granularity();
  return inLastUnit && start > 0 ? start - Granularity() : start;
}

// Hands the visitor one stretch of the view after another. From position 131000, 1000 bytes cross
// the end of a view of 0 to 131072: the first stretch has 72 bytes, and a new view supplies the
// other 928.
template <typename Visit>
HRESULT MappedFileStream::Traverse(size_t length, size_t& done, Visit visit) {
  platform::FileView& view = State().view;
  while (done < length) {
    if (view.From(position_).empty()) {
      const int64_t start = ViewStartFor(position_);
      const int64_t extent = std::min(kUnitsPerWindow * Granularity(), GetCapacity() - start);
      RETURN_IF_FAILED(
          FromSystemResult(view.Map(State().file, start, static_cast<size_t>(extent))));
    }
    const std::span rest = view.From(position_);
    if (rest.empty()) return stream_error::kShortTransfer;
    const std::span part = rest.first(std::min(rest.size(), length - done));
    visit(part);
    // Advances only after the visit, because the visitors use this same variable as their offset
    // into the caller's buffer.
    done += part.size();
    position_ += std::ssize(part);
  }
  return S_OK;
}

HRESULT MappedFileStream::Read(std::span<std::byte> buffer, size_t& read) {
  read = 0;
  RETURN_IF_FAILED(Require(StreamMode::Read));
  if (position_ >= GetSize()) return stream_error::kEndOfData;
  // The view may reach up to the capacity, so the length has to stop at the size, behind which
  // lies no content.
  return Traverse(Available(position_, buffer.size()), read, [&](std::span<std::byte> part) {
    std::ranges::copy(part, buffer.subspan(read).begin());
  });
}

HRESULT MappedFileStream::Write(std::span<const std::byte> data, size_t& written) {
  written = 0;
  RETURN_IF_FAILED(Require(StreamMode::Write));
  RETURN_IF_FAILED(MakeRoom(data.size()));
  return Traverse(data.size(), written, [&](std::span<std::byte> part) {
    std::ranges::copy(data.subspan(written, part.size()), part.begin());
  });
}

HRESULT MappedFileStream::SetSize(int64_t size) {
  RETURN_IF_FAILED(Require(StreamMode::Write));
  // CapacityFor adds up to one unit, which must not overflow.
  if (size < 0 || size > std::numeric_limits<int64_t>::max() - Granularity()) {
    return stream_error::kInvalidArgument;
  }
  // A size of 70000 reserves 131072 bytes, and so does exactly 65536. Shrinking keeps the
  // capacity, which leaves room to grow again without touching the file.
  if (size > GetCapacity()) RETURN_IF_FAILED(SetCapacity(CapacityFor(size)));
  StoreSize(size);
  return S_OK;
}

HRESULT MappedFileStream::Compact() {
  RETURN_IF_FAILED(Require(StreamMode::Write));
  State().view.Unmap();
  if (GetSize() >= GetCapacity()) return S_OK;
  RETURN_IF_FAILED(FromSystemResult(State().file.Flush()));
  return SetFileEnd(GetSize());
}

HRESULT MappedFileStream::ReleaseBuffers() {
  if (impl_) State().view.Unmap();
  return S_OK;
}

HRESULT MappedFileStream::Close() {
  position_ = 0;
  if (!impl_) return S_OK;
  // Counts what is about to be let go, before CloseFile clears it. Positive HRESULTs are
  // successes, so a count of 0 to 3 passes RETURN_IF_FAILED.
  const HRESULT released = State().view.IsMapped() + IsOpen() + State().file.IsOpen();
  RETURN_IF_FAILED(State().CloseFile());
  return released;
}

HRESULT MappedFileStream::InitMapping(platform::File file, StreamMode mode) {
  int64_t size = 0;
  RETURN_IF_FAILED(FromSystemResult(file.GetSize(size)));
  int64_t capacity = size;
  if (Allows(mode, StreamMode::Write)) {
    capacity = CapacityFor(size);
    // From the start, because the file may have holes.
    if (const HRESULT reserved = file.Reserve(0, capacity); Failed(reserved)) {
      // Restores the old length, as part of the reserve may have gone through.
      file.SetSize(size);
      return FromSystemResult(reserved);
    }
  }
  Impl& state = State();
  state.file = std::move(file);
  state.capacity = capacity;
  state.size = size;
  state.mode = mode;
  position_ = 0;
  return S_OK;
}

HRESULT MappedFileStream::OpenFile(std::u16string_view path, Disposition disposition,
                                   StreamMode mode) {
  using platform::FileAccess;
  const FileAccess access = mode == StreamMode::Read ? FileAccess::Read : FileAccess::ReadWrite;
  platform::File file;
  RETURN_IF_FAILED(
      Allocating([&] { return FromSystemResult(file.Open(path, disposition, access)); }));
  return InitMapping(std::move(file), mode);
}

// Closes the file and opens the path in the other mode, with the position back at 0. If that
// fails, the previous mode is opened again and the first error returned. If that fails too, the
// second error is returned and the stream stays closed.
HRESULT MappedFileStream::Reopen(std::u16string_view path, StreamMode mode) {
  RETURN_IF_FAILED(Require());
  const StreamMode previous = GetMode();
  if (mode == previous) return S_OK;
  RETURN_IF_FAILED(MappedFileStream::Close());
  const HRESULT result = OpenFile(path, Disposition::OpenExisting, mode);
  if (Failed(result)) RETURN_IF_FAILED(OpenFile(path, Disposition::OpenExisting, previous));
  return result;
}

HRESULT MappedFileStream::SetCapacity(int64_t capacity) {
  Impl& state = State();
  state.view.Unmap();
  // Growing reserves only the difference; a smaller or equal capacity just sets the file's end.
  const int64_t growth = capacity - state.capacity;
  const HRESULT result =
      growth > 0 ? state.file.Reserve(state.capacity, growth) : state.file.SetSize(capacity);
  if (Succeeded(result)) {
    state.capacity = capacity;
  } else if (growth > 0) {
    // Gives back what the attempt took of the disk.
    state.file.SetSize(state.capacity);
  }
  return FromSystemResult(result);
}

}  // namespace foliant
