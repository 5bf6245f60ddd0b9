#pragma once

#include "platform/stream.h"
#include "utility/streams/stream.h"

namespace foliant {

/// Presents a Stream as an IStream: `MakeCom<StreamComAdapter>(stream)`. It works on a clone, so it
/// starts at position 0 and leaves the position of `stream` alone. Over a stream that is not open
/// its methods answer E_FAIL.
class StreamComAdapter final : public ComObject<IStream> {
 public:
  /// Throws std::bad_alloc.
  explicit StreamComAdapter(const Stream& stream);

  HRESULT Read(void* buffer, uint32_t length, uint32_t* read) override;
  HRESULT Write(const void* data, uint32_t length, uint32_t* written) override;
  HRESULT Seek(int64_t offset, uint32_t origin, uint64_t* position) override;
  HRESULT SetSize(uint64_t size) override;
  /// Writes from the start of `target`.
  HRESULT CopyTo(IStream* target, uint64_t count, uint64_t* read, uint64_t* written) override;
  HRESULT Commit(uint32_t flags) override;
  HRESULT Revert() override { return S_OK; }
  HRESULT LockRegion(uint64_t, uint64_t, uint32_t) override { return S_OK; }
  HRESULT UnlockRegion(uint64_t, uint64_t, uint32_t) override { return S_OK; }
  HRESULT Stat(STATSTG* status, uint32_t flags) override;
  HRESULT Clone(IStream** clone) override;

 private:
  Owned<Stream> stream_;
};

}  // namespace foliant
