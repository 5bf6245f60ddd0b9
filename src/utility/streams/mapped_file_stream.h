#pragma once

#include <string_view>

#include "platform/file_view.h"
#include "utility/streams/stream.h"

namespace foliant {

/// A stream over a file, read and written through a mapped window. A writable file is longer than
/// its data while it is open: it holds the disk space for its whole capacity, so that a full disk
/// fails the call that grows the stream and never a store into the window.
class MappedFileStream : public Stream {
 public:
  /// What a file stream shares with its clones. With one window for all of them, none is left
  /// with a view of a file that another has cut or closed.
  struct Impl : StreamImpl {
    ~Impl() override { CloseFile(); }

    /// Cuts a writable file to its data and closes it.
    HRESULT CloseFile();

    platform::File file;
    platform::FileView view;
  };

  static bool IsImplClosed(const Impl* impl) { return !impl || impl->capacity == 0; }

  /// Write access includes read access. An empty file opened for reading has nothing to map: the
  /// call succeeds and the stream is not open.
  HRESULT Open(std::u16string_view path, platform::Disposition disposition, StreamMode access);
  /// The stream stays open, at position 0, also when the file cannot be moved.
  HRESULT Rename(std::u16string_view path, std::u16string_view newPath);
  /// When these fail, the stream keeps the access it had.
  HRESULT ReopenReadOnly(std::u16string_view path) { return Reopen(path, StreamMode::Read); }
  HRESULT ReopenReadWrite(std::u16string_view path) { return Reopen(path, StreamMode::ReadWrite); }

  /// The same, with UTF-8 paths.
  HRESULT Open(std::string_view path, platform::Disposition disposition, StreamMode access);
  HRESULT Rename(std::string_view path, std::string_view newPath);
  HRESULT ReopenReadOnly(std::string_view path);
  HRESULT ReopenReadWrite(std::string_view path);

  /// Ends the file on disk at `offset`, which becomes the capacity. Data beyond it is dropped.
  HRESULT SetFileEnd(int64_t offset);
  /// The file offset at which the window for `position` begins.
  int64_t ViewStartFor(int64_t position) const;

  bool IsOpen() const override { return !IsImplClosed(static_cast<const Impl*>(impl_.Get())); }
  HRESULT Read(std::span<std::byte> buffer, size_t& read) override;
  HRESULT Write(std::span<const std::byte> data, size_t& written) override;
  HRESULT SetSize(int64_t size) override;
  HRESULT Compact() override;
  HRESULT ReleaseBuffers() override;
  /// Success is the number of things released, of the view, the mapping and the file.
  HRESULT Close() override;
  StreamKind GetKind() const override { return StreamKind::MappedFile; }
  HRESULT Clone(Owned<Stream>& clone) const override { return CloneOf(*this, clone); }

 protected:
  virtual HRESULT CreateImpl() { return EnsureImpl<Impl>(); }
  /// Makes an open file the data of this stream, which is closed and has its shared state.
  HRESULT InitMapping(platform::File file, StreamMode mode);

 private:
  Impl& State() const { return static_cast<Impl&>(*impl_); }

  HRESULT OpenFile(std::u16string_view path, platform::Disposition disposition, StreamMode mode);
  HRESULT Reopen(std::u16string_view path, StreamMode mode);
  HRESULT SetCapacity(int64_t capacity);
  /// Advances over `length` bytes and hands `visit` the part of them in each window. `done` counts
  /// the bytes before that part.
  template <typename Visit>
  HRESULT Traverse(size_t length, size_t& done, Visit visit);
};

}  // namespace foliant
