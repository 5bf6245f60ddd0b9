#pragma once

#include "utility/streams/mapped_file_stream.h"

namespace foliant {

/// A file stream whose file goes when it is closed, or when the last of its clones is destroyed.
class TempFileStream final : public MappedFileStream {
 public:
  /// Creates a file that only the user can read; an empty `folder` means the user's temporary
  /// folder. Without `deleteByName` the file loses its name at once, so that not even a crash
  /// leaves it behind.
  HRESULT Open(std::u16string_view prefix = {}, std::u16string_view folder = {},
               bool deleteByName = false);
  /// Opens or creates the file at `path`, to be deleted by name unless it is kept.
  HRESULT OpenNamed(std::u16string_view path, bool keep);

  /// False for a file that has no name to be kept under.
  bool SetKeep(bool keep);
  /// S_FALSE for a file that has no name to be opened by.
  HRESULT MakeReadOnly();
  HRESULT MakeWritable();
  /// Empty when closed.
  std::u16string_view GetPath() const;

  HRESULT Close() override;
  HRESULT Clone(Owned<Stream>& clone) const override { return CloneOf(*this, clone); }

 private:
  struct TempImpl;

  HRESULT CreateImpl() override;
  TempImpl& TempState() const;
  bool HasName() const;
  HRESULT CreateIn(std::u16string_view folder, std::u16string_view prefix, bool deleteByName);
};

}  // namespace foliant
