#pragma once

#include <filesystem>
#include <string>

#include "host/files.h"
#include "standalone/host_entry.h"

namespace foliant::standalone {

/// A path as it crosses an interface, and back.
std::u16string ToHostPath(const std::filesystem::path& path);
std::filesystem::path FromHostPath(std::u16string_view path);

/// The path behind an item of any file system.
HRESULT GetItemPath(IFileItem* item, std::filesystem::path& path);
/// Appends what is left of the stream.
HRESULT ReadToEnd(IStream* stream, std::string& bytes);

/// The files of the machine. The plug-in tells file systems apart by identity, so the items of any
/// object but the library's own are foreign to it, and it leaves writing them to the host.
class FileSystem final : public ComObject<IFileSystem> {
 public:
  ComPtr<IFileItem> Item(const std::filesystem::path& path);

  HRESULT GetItem(const char16_t* path, uint32_t flags, IUnknown* context,
                  IFileItem** item) override;
  HRESULT GetPath(IFileItem* item, uint32_t flags, IUnknown* context, BSTR* path) override;
  HRESULT OpenStream(IFileItem* item, OpenMode mode, uint32_t flags, IUnknown* context,
                     IStream** stream) override;
  HRESULT Delete(IFileItem* item, uint32_t flags, IUnknown* context) override;
};

/// A file that a converter's output is copied to.
ComPtr<IConverterTarget> MakeConverterTarget(const std::filesystem::path& path);

class FileSysLib final : public ComObject<IFileSysLib> {
 public:
  FileSystem& Local() const { return *local_; }

  HRESULT GetLocalFileSystem(IFileSystem** fileSystem) override;
  /// Both copies replace their target only once they are complete, as platform::ReplaceFile does,
  /// and refuse a target that it would not replace.
  HRESULT CopyItem(IFileItem* source, IFileItem* target, uint32_t flags, IUnknown* progress,
                   IUnknown* context) override;
  /// Copies the whole stream: `offset` and `limit` must be 0.
  HRESULT CopyStream(IStream* source, IConverterTarget* target, uint64_t offset, uint64_t limit,
                     uint32_t flags, IUnknown* progress) override;

 private:
  ComPtr<FileSystem> local_ = MakeCom<FileSystem>();
};

}  // namespace foliant::standalone
