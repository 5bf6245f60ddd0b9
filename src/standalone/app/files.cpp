/*
 * Gives the plug-in access to the machine's files through items that carry a path, and through
 * streams opened on them. Both copies of the library end in WriteFile, which reads the source in
 * pieces into a staged file and commits it at the end. Paths cross the interfaces as UTF-16 and
 * are converted by ToHostPath and FromHostPath. Items and targets are recognised by their class,
 * so those made elsewhere are refused, except by GetItemPath, which asks the item's own file
 * system.
 */
#include "standalone/app/files.h"

#include <memory>
#include <span>

#include "platform/file.h"
#include "platform/staged_file.h"
#include "platform/unicode.h"
#include "utility/streams/mapped_file_stream.h"
#include "utility/streams/stream_com_adapter.h"

namespace foliant::standalone {
namespace {

struct FileItem final : ComObject<IFileItem> {
  FileItem(IFileSystem* owner, std::u16string_view itemPath) : fileSystem(owner), path(itemPath) {}

  HRESULT GetFileSystem(IFileSystem** owner) override { return GiveObject(owner, fileSystem); }

  // The item keeps its file system alive, while the file system holds no items, so the two form no
  // cycle of references.
  ComPtr<IFileSystem> fileSystem;
  std::u16string path;
};

struct ConverterTarget final : ComObject<IConverterTarget> {
  explicit ConverterTarget(std::u16string_view filePath) : path(filePath) {}

  std::u16string path;
};

template <typename Consume>
HRESULT ReadInPieces(IStream& stream, Consume consume) {
  constexpr uint32_t kPieceSize = 64 * 1024;
  // Left unfilled: a small stream, such as an icon, then touches only the pages it is read into.
  const std::unique_ptr<char[]> buffer = std::make_unique_for_overwrite<char[]>(kPieceSize);
  for (;;) {
    uint32_t read = 0;
    RETURN_IF_FAILED(stream.Read(buffer.get(), kPieceSize, &read));
    // Only a read of 0 bytes ends the loop; a short one does not. A stream of 150,000 bytes that
    // fills each request gives pieces of 65,536, 65,536 and 18,928 bytes, then 0.
    if (read == 0) return S_OK;
    RETURN_IF_FAILED(consume(std::span(buffer.get(), read)));
  }
}

/// Into a new file beside `path`, which takes its place only once it is whole and on the disk: a
/// failure leaves what was there as it was.
HRESULT WriteFile(IStream& source, std::u16string_view path) {
  platform::StagedFile staged;
  RETURN_IF_FAILED(staged.Create(path));
  platform::File file;
  // Create has already made the staged file, so it is opened as an existing one.
  RETURN_IF_FAILED(file.Open(staged.Path(), platform::Disposition::OpenExisting,
                             platform::FileAccess::ReadWrite));
  RETURN_IF_FAILED(
      ReadInPieces(source, [&](std::span<char> piece) { return file.Write(as_bytes(piece)); }));
  // Closed and checked before the commit, so that an error on closing keeps the old file in place.
  RETURN_IF_FAILED(file.Close());
  // Which flushes the file first.
  return staged.Commit();
}

HRESULT OpenFile(std::u16string_view path, StreamMode access, IStream** stream) {
  MappedFileStream file;
  RETURN_IF_FAILED(file.Open(path, platform::Disposition::OpenExisting, access));
  return MakeCom<StreamComAdapter>(file).CopyTo(stream);
}

}  // namespace

std::u16string ToHostPath(const std::filesystem::path& path) {
  return platform::FromSystemName(path.native());
}

std::filesystem::path FromHostPath(std::u16string_view path) {
  return platform::ToSystemName(path);
}

HRESULT GetItemPath(IFileItem* item, std::filesystem::path& path) {
  if (!item) return E_INVALIDARG;
  ComPtr<IFileSystem> fileSystem;
  RETURN_IF_FAILED(item->GetFileSystem(fileSystem.Put()));
  // A file system may report success and still give null, which must not be called.
  if (!fileSystem) return E_INVALIDARG;
  Bstr text;
  RETURN_IF_FAILED(fileSystem->GetPath(item, 0, nullptr, text.Put()));
  path = FromHostPath(text.View());
  return S_OK;
}

HRESULT ReadToEnd(IStream* stream, std::string& bytes) {
  if (!stream) return E_INVALIDARG;
  return ReadInPieces(*stream, [&](std::span<char> piece) {
    // Pieces are added behind what `bytes` already holds, and those read before a failure stay
    // there.
    bytes.append(piece.data(), piece.size());
    return S_OK;
  });
}

ComPtr<IFileItem> FileSystem::Item(const std::filesystem::path& path) {
  return MakeCom<FileItem>(this, ToHostPath(path));
}

HRESULT FileSystem::GetItem(const char16_t* path, uint32_t /*flags*/, IUnknown* /*context*/,
                            IFileItem** item) {
  return TextOf(path).empty() ? E_INVALIDARG : GiveNew<FileItem>(item, this, path);
}

HRESULT FileSystem::GetPath(IFileItem* item, uint32_t /*flags*/, IUnknown* /*context*/,
                            BSTR* path) {
  // The cast gives null both for a null item and for one of another class, so a single check
  // covers both.
  const auto* file = dynamic_cast<FileItem*>(item);
  return file ? GiveText(path, file->path) : E_INVALIDARG;
}

HRESULT FileSystem::OpenStream(IFileItem* item, OpenMode mode, uint32_t /*flags*/,
                               IUnknown* /*context*/, IStream** stream) {
  const auto* file = dynamic_cast<FileItem*>(item);
  if (!file) return E_INVALIDARG;
  // Any mode other than Read asks for writing too. OpenFile opens only files that exist, so no
  // mode creates one.
  const StreamMode access = mode == OpenMode::Read ? StreamMode::Read : StreamMode::ReadWrite;
  return Serve([&] { return OpenFile(file->path, access, stream); });
}

// Not served: a caller that tidies up has no answer to a failure that tests would inject here.
HRESULT FileSystem::Delete(IFileItem* item, uint32_t /*flags*/, IUnknown* /*context*/) {
  const auto* file = dynamic_cast<FileItem*>(item);
  return file ? Guard([&] { return platform::DeleteFile(file->path); }) : E_INVALIDARG;
}

ComPtr<IConverterTarget> MakeConverterTarget(const std::filesystem::path& path) {
  return MakeCom<ConverterTarget>(ToHostPath(path));
}

HRESULT FileSysLib::GetLocalFileSystem(IFileSystem** fileSystem) {
  return GiveObject(fileSystem, local_);
}

HRESULT FileSysLib::CopyItem(IFileItem* source, IFileItem* target, uint32_t /*flags*/,
                             IUnknown* /*progress*/, IUnknown* /*context*/) {
  const auto* from = dynamic_cast<FileItem*>(source);
  const auto* to = dynamic_cast<FileItem*>(target);
  if (!from || !to) return E_INVALIDARG;
  return Serve([&] {
    ComPtr<IStream> content;
    // The source is opened before the target is touched, so a missing source fails without a
    // staged file being made.
    RETURN_IF_FAILED(OpenFile(from->path, StreamMode::Read, content.Put()));
    return WriteFile(*content, to->path);
  });
}

HRESULT FileSysLib::CopyStream(IStream* source, IConverterTarget* target, uint64_t offset,
                               uint64_t limit, uint32_t /*flags*/, IUnknown* /*progress*/) {
  const auto* to = dynamic_cast<ConverterTarget*>(target);
  // A part of a stream cannot be copied, so a range is refused instead of being ignored and the
  // whole written.
  if (!source || !to || offset != 0 || limit != 0) return E_INVALIDARG;
  return Serve([&] { return WriteFile(*source, to->path); });
}

}  // namespace foliant::standalone
