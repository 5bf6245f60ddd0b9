#include "utility/streams/stream_com_adapter.h"

#include <algorithm>
#include <array>

#include "utility/errors/guard.h"
#include "utility/streams/com_stream_wrapper.h"

namespace foliant {
namespace {

constexpr size_t kCopyChunk = 1024;

/// Fills an out-parameter that the caller may have left out.
template <typename T, typename Value>
void Report(T* out, Value value) {
  if (out) *out = static_cast<T>(value);
}

}  // namespace

StreamComAdapter::StreamComAdapter(const Stream& stream) {
  RequireMemory(stream.Clone(stream_) != stream_error::kOutOfMemory);
}

HRESULT StreamComAdapter::Read(void* buffer, uint32_t length, uint32_t* read) {
  Report(read, 0);
  if (!stream_) return E_FAIL;
  if (!buffer) return E_POINTER;
  const int64_t left = stream_->GetSize() - stream_->Tell();
  if (left < 0) return E_FAIL;
  const auto wanted = static_cast<size_t>(std::min<int64_t>(left, length));
  if (wanted == 0) return S_OK;
  size_t count = 0;
  const HRESULT result = stream_->Read({static_cast<std::byte*>(buffer), wanted}, count);
  Report(read, count);
  return result;
}

HRESULT StreamComAdapter::Write(const void* data, uint32_t length, uint32_t* written) {
  Report(written, 0);
  if (!stream_) return E_FAIL;
  if (!data) return E_POINTER;
  size_t count = 0;
  const HRESULT result = stream_->Write({static_cast<const std::byte*>(data), length}, count);
  Report(written, count);
  return result;
}

HRESULT StreamComAdapter::Seek(int64_t offset, uint32_t origin, uint64_t* position) {
  if (!stream_) return E_FAIL;
  const HRESULT result = stream_->Seek(static_cast<SeekOrigin>(origin), offset);
  Report(position, stream_->Tell());
  return result;
}

HRESULT StreamComAdapter::SetSize(uint64_t size) {
  return stream_ ? stream_->SetSize(static_cast<int64_t>(size)) : E_FAIL;
}

HRESULT StreamComAdapter::CopyTo(IStream* target, uint64_t count, uint64_t* read,
                                 uint64_t* written) {
  ComStreamWrapper sink;
  RETURN_IF_FAILED(sink.Attach(target, StreamMode::ReadWrite));
  std::array<std::byte, kCopyChunk> buffer;
  uint64_t total = 0;
  HRESULT result = S_OK;
  while (total < count && Succeeded(result)) {
    const auto wanted = static_cast<uint32_t>(std::min<uint64_t>(count - total, buffer.size()));
    uint32_t length = 0;
    result = Read(buffer.data(), wanted, &length);
    total += length;
    if (Failed(result) || length == 0) break;
    result = sink.WriteAll(std::span(buffer).first(length));
  }
  Report(read, total);
  Report(written, sink.Tell());
  return result;
}

HRESULT StreamComAdapter::Commit(uint32_t /*flags*/) {
  if (!stream_) return E_FAIL;
  // The data is whole whether or not the spare room could be given back.
  stream_->Compact();
  return S_OK;
}

HRESULT StreamComAdapter::Stat(STATSTG* status, uint32_t /*flags*/) {
  if (!stream_) return E_FAIL;
  if (!status) return E_POINTER;
  *status = {.type = STGTY_STREAM, .size = static_cast<uint64_t>(stream_->GetSize())};
  return S_OK;
}

HRESULT StreamComAdapter::Clone(IStream** clone) {
  if (!clone) return E_POINTER;
  *clone = nullptr;
  if (!stream_) return E_FAIL;
  return Guard([&] { return MakeCom<StreamComAdapter>(*stream_).CopyTo(clone); });
}

}  // namespace foliant
