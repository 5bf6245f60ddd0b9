/*
 * Carries out Stream calls on an IStream and keeps position, size and mode on this side. Reading,
 * writing and seeking need a successful Attach, which fills in stream, mode and size only after
 * its last check. Read and Write loop, because an IStream may move fewer bytes than it was asked
 * to.
 */
#include "utility/streams/com_stream_wrapper.h"

#include <algorithm>
#include <limits>

namespace foliant {
namespace {

/// The most of `length` that one call of an IStream is asked to move.
uint32_t ChunkOf(size_t length) {
  constexpr size_t kMaxChunk = 0x40000000;
  // An IStream counts bytes in 32 bits; with this limit 3 GiB take at least three calls.
  return static_cast<uint32_t>(std::min(length, kMaxChunk));
}

// The mode is compared whole: STGM_READWRITE wins over the request, and STGM_WRITE adds reading if
// that was requested. Anything else leaves the request in force, as STGM_READ is 0 and looks the
// same as a mode that was not filled in.
StreamMode AccessFor(uint32_t storageMode, StreamMode requested) {
  if (storageMode == STGM_READWRITE) return StreamMode::ReadWrite;
  if (storageMode != STGM_WRITE) return AccessBits(requested);
  return Allows(requested, StreamMode::Read) ? StreamMode::ReadWrite : StreamMode::Write;
}

}  // namespace

HRESULT ComStreamWrapper::Attach(IStream* stream, StreamMode requested) {
  // It may be the one that Close lets go of.
  ComPtr<IStream> attached = stream;
  Close();
  if (!attached) return stream_error::kNothingToAttach;
  // Clones may share impl_, so a new attachment starts with an object of its own.
  impl_.Reset();
  RETURN_IF_FAILED(EnsureImpl<StreamImpl>());

  STATSTG status;
  RETURN_IF_FAILED(attached->Stat(&status, STATFLAG_NONAME));
  const StreamMode mode = AccessFor(status.mode, requested);
  if (mode == StreamMode::None) return stream_error::kInvalidAccessMode;
  if (status.size > std::numeric_limits<int64_t>::max()) return stream_error::kInvalidArgument;
  RETURN_IF_FAILED(attached->Seek(0, STREAM_SEEK_SET, nullptr));

  stream_ = std::move(attached);
  mode_ = mode;
  size_ = capacity_ = static_cast<int64_t>(status.size);
  return S_OK;
}

HRESULT ComStreamWrapper::Seek(SeekOrigin origin, int64_t offset) {
  int64_t target = 0;
  RETURN_IF_FAILED(Locate(origin, offset, target));
  uint64_t reached = 0;
  RETURN_IF_FAILED(stream_->Seek(target, STREAM_SEEK_SET, &reached));
  position_ = static_cast<int64_t>(reached);
  return S_OK;
}

HRESULT ComStreamWrapper::Read(std::span<std::byte> buffer, size_t& read) {
  read = 0;
  RETURN_IF_FAILED(Require(StreamMode::Read));
  while (read < buffer.size()) {
    uint32_t count = 0;
    const HRESULT result = stream_->Read(&buffer[read], ChunkOf(buffer.size() - read), &count);
    // Counted before the result is checked, since a failing call may have moved some bytes.
    read += count;
    position_ += count;
    RETURN_IF_FAILED(result);
    // With 10 bytes left and room for 16, the first call yields 10 and the second 0, which is a
    // short read that succeeds. Only a read that gets nothing reports kEndOfData.
    if (count == 0) return read == 0 ? stream_error::kEndOfData : result;
  }
  return S_OK;
}

HRESULT ComStreamWrapper::Write(std::span<const std::byte> data, size_t& written) {
  written = 0;
  RETURN_IF_FAILED(Require(StreamMode::Write));
  RETURN_IF_FAILED(MakeRoom(data.size()));
  while (written < data.size()) {
    uint32_t count = 0;
    const HRESULT result = stream_->Write(&data[written], ChunkOf(data.size() - written), &count);
    written += count;
    position_ += count;
    RETURN_IF_FAILED(result);
    // A call that succeeds but moves nothing would otherwise repeat forever.
    if (count == 0) return stream_error::kNoProgress;
  }
  return S_OK;
}

HRESULT ComStreamWrapper::SetSize(int64_t size) {
  RETURN_IF_FAILED(Require(StreamMode::Write));
  if (size < 0) return stream_error::kInvalidArgument;
  RETURN_IF_FAILED(stream_->SetSize(static_cast<uint64_t>(size)));
  size_ = size;
  // A cut below the position pulls it back to the new end.
  return position_ > size ? Seek(SeekOrigin::Begin, size) : S_OK;
}

HRESULT ComStreamWrapper::SetMode(StreamMode mode) {
  mode_ = AccessBits(mode);
  return S_OK;
}

HRESULT ComStreamWrapper::Close() {
  position_ = size_ = capacity_ = 0;
  mode_ = StreamMode::None;
  stream_.Reset();
  return S_OK;
}

HRESULT ComStreamWrapper::Clone(Owned<Stream>& clone) const {
  clone.reset();
  RETURN_IF_FAILED(Require());
  ComPtr<IStream> cloned;
  RETURN_IF_FAILED(stream_->Clone(cloned.Put()));
  if (!cloned) return stream_error::kUnsupported;
  return Allocating([&] {
    auto wrapper = MakeOwned<ComStreamWrapper>();
    RETURN_IF_FAILED(wrapper->Attach(cloned.Get(), mode_));
    // Must follow Attach, which would replace the shared object with a new one.
    wrapper->impl_ = impl_;
    clone = std::move(wrapper);
    return S_OK;
  });
}

}  // namespace foliant
