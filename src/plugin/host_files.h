#pragma once

#include <string>

#include "host/document.h"
#include "host/files.h"
#include "platform/com_ptr.h"
#include "platform/staged_file.h"
#include "utility/memory/containers.h"

namespace foliant {

/// After a success `fileSystem` is not null.
HRESULT GetLocalFileSystem(ComPtr<IFileSystem>& fileSystem);

/// The item's path within its file system; empty when it has none.
U16String GetItemPath(IFileItem& item);

/// A file in a document's folder that is deleted with this object, or by platform::RemoveLeftovers.
class TemporaryFile {
 public:
  TemporaryFile() = default;
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile();

  /// Creates the file, empty.
  HRESULT Create(IDocument& document);

  /// These are null or empty until Create has succeeded.
  std::u16string_view Path() const { return path_; }
  IFileItem* Item() const { return item_.Get(); }

  HRESULT OpenForReading(ComPtr<IStream>& stream) const;

 private:
  std::u16string path_;
  platform::Leftover leftover_;
  ComPtr<IFileSystem> fileSystem_;
  ComPtr<IFileItem> item_;
};

}  // namespace foliant
