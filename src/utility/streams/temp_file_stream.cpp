#include "utility/streams/temp_file_stream.h"

#include "utility/errors/error_code.h"
#include "utility/errors/guard.h"
#include "utility/system/folders.h"

namespace foliant {
namespace {

/// Fills a short prefix up; the file name takes the first three characters.
constexpr std::u16string_view kPrefixPadding = u"cio";

}  // namespace

struct TempFileStream::TempImpl : Impl {
  ~TempImpl() override { DropName(); }

  /// Deletes the file, unless it is kept.
  void DropName() {
    if (deleteByName && !keep) Guard([&] { return platform::DeleteFile(path); });
    path.clear();
    deleteByName = keep = false;
  }

  std::u16string path;
  bool deleteByName = false;
  bool keep = false;
};

HRESULT TempFileStream::Open(std::u16string_view prefix, std::u16string_view folder,
                             bool deleteByName) {
  RETURN_IF_FAILED(Close());
  RETURN_IF_FAILED(CreateImpl());
  const HRESULT result = Allocating([&] {
    const U16String place = folder.empty() ? GetUserTempFolder() : U16String(folder);
    return CreateIn(place, U16String(prefix).append(kPrefixPadding), deleteByName);
  });
  if (Failed(result)) Close();
  return result;
}

HRESULT TempFileStream::OpenNamed(std::u16string_view path, bool keep) {
  return Allocating([&] {
    std::u16string name(path);
    RETURN_IF_FAILED(
        MappedFileStream::Open(name, platform::Disposition::OpenAlways, StreamMode::ReadWrite));
    TempState().path = std::move(name);
    TempState().deleteByName = true;
    TempState().keep = keep;
    return S_OK;
  });
}

bool TempFileStream::SetKeep(bool keep) {
  if (!HasName()) return false;
  TempState().keep = keep;
  return true;
}

HRESULT TempFileStream::MakeReadOnly() { return HasName() ? ReopenReadOnly(GetPath()) : S_FALSE; }

HRESULT TempFileStream::MakeWritable() { return HasName() ? ReopenReadWrite(GetPath()) : S_FALSE; }

std::u16string_view TempFileStream::GetPath() const {
  return impl_ ? TempState().path : std::u16string_view();
}

HRESULT TempFileStream::Close() {
  const HRESULT result = MappedFileStream::Close();
  if (impl_) TempState().DropName();
  return result;
}

HRESULT TempFileStream::CreateImpl() { return EnsureImpl<TempImpl>(); }

TempFileStream::TempImpl& TempFileStream::TempState() const {
  return static_cast<TempImpl&>(*impl_);
}

bool TempFileStream::HasName() const { return impl_ && TempState().deleteByName; }

HRESULT TempFileStream::CreateIn(std::u16string_view folder, std::u16string_view prefix,
                                 bool deleteByName) {
  TempImpl& state = TempState();
  platform::File file;
  RETURN_IF_FAILED(FromSystemResult(file.CreateTemporary(folder, prefix, state.path)));
  state.deleteByName = true;
  // A file system that does not let an open file go keeps the name until Close.
  if (!deleteByName) state.deleteByName = Failed(platform::DeleteFile(state.path));
  return InitMapping(std::move(file), StreamMode::ReadWrite);
}

}  // namespace foliant
