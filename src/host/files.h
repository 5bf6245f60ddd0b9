#pragma once

// The host names a file by an item of one of its file systems, which need not be the machine's.

#include "host/interface.h"
#include "platform/stream.h"

namespace foliant {

struct IFileSystem;

struct IFileItem : IUnknown {
  static constexpr GUID kIid = MakeGuid("5996675A-1E7C-40D2-ABF7-6B34ABC720B0");

  virtual HRESULT GetFileSystem(IFileSystem** fileSystem) = 0;  // 3
};

/// A file as the destination of an operation.
using IEditDocument = IFileItem;

/// Where a converter's output goes. Only IFileSysLib::CopyStream can write to it.
struct IConverterTarget : IUnknown {
  static constexpr GUID kIid = MakeGuid("9AD3CF3E-6968-41E7-90C2-76B18A6662DC");
};

enum class OpenMode : uint32_t {
  Read = 81,
  /// Write access to a file that exists; its content stays as it is.
  Update = 0x6803,
};

struct IFileSystem : IUnknown {
  UNUSED_SLOTS(3, 16);
  virtual HRESULT GetItem(const char16_t* path, uint32_t flags, IUnknown* context,
                          IFileItem** item) = 0;  // 19
  virtual HRESULT GetPath(IFileItem* item, uint32_t flags, IUnknown* context,
                          BSTR* path) = 0;  // 20
  UNUSED_SLOTS(21, 3);
  virtual HRESULT OpenStream(IFileItem* item, OpenMode mode, uint32_t flags, IUnknown* context,
                             IStream** stream) = 0;  // 24
  UNUSED_SLOTS(25, 4);
  virtual HRESULT Delete(IFileItem* item, uint32_t flags, IUnknown* context) = 0;  // 29
};

/// The library "QMV".
struct IFileSysLib : IUnknown {
  static constexpr GUID kIid = MakeGuid("F4C199F2-0F2A-4E4A-80C9-F5B36D96F527");

  UNUSED_SLOTS(3, 4);
  /// The one whose paths are the machine's; always the same object.
  virtual HRESULT GetLocalFileSystem(IFileSystem** fileSystem) = 0;  // 7
  UNUSED_SLOTS(8, 8);
  virtual HRESULT CopyItem(IFileItem* source, IFileItem* target, uint32_t flags, IUnknown* progress,
                           IUnknown* context) = 0;  // 16
  virtual HRESULT CopyStream(IStream* source, IConverterTarget* target, uint64_t offset,
                             uint64_t limit, uint32_t flags, IUnknown* progress) = 0;  // 17
};

/// What the user chose in a file dialog.
struct IFileChoice : IUnknown {
  UNUSED_SLOTS(3, 4);
  virtual HRESULT GetItem(IFileItem** item) = 0;  // 7
};

}  // namespace foliant
