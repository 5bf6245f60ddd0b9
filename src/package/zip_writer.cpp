/*
 * Appends each entry to the file as it comes and gathers the directory headers in a side stream,
 * which Finish copies behind the last entry. offset_ counts the appended bytes, and so tells where
 * the next local header, and in the end the directory, begins. unfinishedPath_ names the file from
 * Create until Finish has succeeded, and the destructor deletes what it still names.
 */
#include "package/zip_writer.h"

#include <algorithm>
#include <utility>

#include "package/zip_records.h"
#include "utility/errors/guard.h"

namespace foliant {
namespace {

constexpr size_t kCopyBufferSize = size_t{64} << 10;
constexpr int64_t kDirectorySpillThreshold = int64_t{1} << 20;
/// What the archive writes before the disk is asked to take it. The package is flushed once it is
/// complete, and waits then only for what has not been written out yet.
constexpr uint64_t kWriteOutBytes = uint64_t{256} << 10;

}  // namespace

ZipWriter::ZipWriter()
    : directory_({}, SpillStream::kDefaultPrefix, kDirectorySpillThreshold),
      copyBuffer_(kCopyBufferSize) {}

ZipWriter::~ZipWriter() {
  if (!unfinishedPath_.empty()) Guard([&] { return platform::DeleteFile(unfinishedPath_); });
}

HRESULT ZipWriter::Create(std::u16string_view path) {
  // Copied before the file exists: if memory runs out here, no file is left that nothing would
  // delete.
  U16String ownPath(path);
  RETURN_IF_FAILED(file_.Create(path));
  unfinishedPath_ = std::move(ownPath);
  return S_OK;
}

HRESULT ZipWriter::Add(std::string_view name, Deflater& content) {
  // Takes offset_ before the appends below move it on.
  const ZipEntry entry{.name = name,
                       .checksum = content.Checksum(),
                       .size = content.Size(),
                       .deflatedSize = static_cast<uint64_t>(content.Output().GetSize()),
                       .offset = offset_};
  RETURN_IF_FAILED(Append(ZipLocalHeader(entry)));
  RETURN_IF_FAILED(Append(content.Output()));
  ++entryCount_;
  // With entries of 100 KiB, the third makes the gap 300 KiB and starts a write-out.
  if (offset_ - writtenOut_ >= kWriteOutBytes) {
    file_.StartWriteOut();
    writtenOut_ = offset_;
  }
  return directory_.WriteAll(ZipDirectoryHeader(entry));
}

HRESULT ZipWriter::Finish() {
  // Must be filled in before the directory is appended, which moves offset_ past its start.
  const ZipDirectory directory{.entryCount = entryCount_,
                               .size = static_cast<uint64_t>(directory_.GetSize()),
                               .offset = offset_};
  RETURN_IF_FAILED(Append(directory_));
  RETURN_IF_FAILED(Append(ZipEndRecords(directory)));
  file_.StartWriteOut();
  RETURN_IF_FAILED(file_.Close());
  // Forgotten only after Close has succeeded, so a file that fails to close is still deleted.
  unfinishedPath_.clear();
  return S_OK;
}

HRESULT ZipWriter::Append(std::span<const std::byte> data) {
  offset_ += data.size();
  return file_.Write(data);
}

HRESULT ZipWriter::Append(Stream& source) {
  RETURN_IF_FAILED(source.Rewind());
  // 150 KiB are copied as 64, 64 and 22; an empty source adds nothing.
  for (auto left = static_cast<size_t>(source.GetSize()); left > 0;) {
    const std::span<std::byte> chunk(copyBuffer_.data(), std::min(left, kCopyBufferSize));
    RETURN_IF_FAILED(source.ReadExactly(chunk));
    RETURN_IF_FAILED(Append(chunk));
    left -= chunk.size();
  }
  return S_OK;
}

}  // namespace foliant
