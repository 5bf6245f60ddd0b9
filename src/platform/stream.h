#pragma once

#include <cstdint>

#include "platform/com.h"

namespace foliant {

inline constexpr uint32_t STREAM_SEEK_SET = 0;
inline constexpr uint32_t STREAM_SEEK_CUR = 1;
inline constexpr uint32_t STREAM_SEEK_END = 2;

inline constexpr uint32_t STGM_READ = 0;
inline constexpr uint32_t STGM_WRITE = 1;
inline constexpr uint32_t STGM_READWRITE = 2;

inline constexpr uint32_t STGTY_STREAM = 2;
inline constexpr uint32_t STATFLAG_NONAME = 1;

/// What a stream tells about itself. Times are in 100 ns steps since 1601.
struct STATSTG {
  char16_t* name = nullptr;
  uint32_t type = 0;
  uint64_t size = 0;
  uint64_t writeTime = 0;
  uint64_t creationTime = 0;
  uint64_t accessTime = 0;
  uint32_t mode = 0;
  uint32_t locksSupported = 0;
  GUID classId;
  uint32_t stateBits = 0;
  uint32_t reserved = 0;
};

/// Bytes that pass between the host and a module. Every count and position out-parameter may be
/// null. A read at the end succeeds with no bytes.
struct IStream : IUnknown {
  static constexpr GUID kIid = MakeGuid("0000000C-0000-0000-C000-000000000046");

  virtual HRESULT Read(void* buffer, uint32_t length, uint32_t* read) = 0;
  virtual HRESULT Write(const void* data, uint32_t length, uint32_t* written) = 0;
  virtual HRESULT Seek(int64_t offset, uint32_t origin, uint64_t* position) = 0;
  virtual HRESULT SetSize(uint64_t size) = 0;
  virtual HRESULT CopyTo(IStream* target, uint64_t count, uint64_t* read, uint64_t* written) = 0;
  virtual HRESULT Commit(uint32_t flags) = 0;
  virtual HRESULT Revert() = 0;
  virtual HRESULT LockRegion(uint64_t offset, uint64_t length, uint32_t lockType) = 0;
  virtual HRESULT UnlockRegion(uint64_t offset, uint64_t length, uint32_t lockType) = 0;
  virtual HRESULT Stat(STATSTG* status, uint32_t flags) = 0;
  virtual HRESULT Clone(IStream** clone) = 0;
};

}  // namespace foliant
