/*
 * Writes one part into a package, which also keeps the error state. The constructor creates the
 * part and opens its stream, Emit and CopyFrom fill it, and Close completes it; the destructor
 * gives up a part whose stream is still held. WritePartOnce runs that sequence for a name that has
 * no part yet.
 */
#include "job/part_writer.h"

#include <array>

#include "utility/streams/stream.h"

namespace foliant {
namespace {

constexpr size_t kCopyChunk = 4096;

}  // namespace

PartWriter::PartWriter(Package& package, std::string_view name, std::string_view contentType)
    : package_(package),
      part_(PackageCreatePart(package, name, contentType)),
      stream_(PackageOpenPartStream(package, part_)) {}

PartWriter::~PartWriter() {
  if (stream_) PackageDropPart(std::move(stream_));
}

HRESULT PartWriter::CopyFrom(Stream& source) {
  RETURN_IF_FAILED(source.Rewind());
  std::array<std::byte, kCopyChunk> buffer;
  // PackageWriteRaw's outcome is not looked at below, so this check is what ends a long copy after
  // a failed write.
  while (stream_ && Succeeded(CheckWrites(package_))) {
    size_t read = 0;
    const HRESULT result = source.Read(buffer, read);
    // Bytes that arrive together with the end of data are still written; a read of zero bytes ends
    // the loop.
    if (result != stream_error::kEndOfData) RETURN_IF_FAILED(result);
    if (read == 0) break;
    PackageWriteRaw(*stream_, std::span(buffer).first(read));
  }
  return CheckWrites(package_);
}

HRESULT PartWriter::Close() {
  if (stream_) PackageCloseStream(std::move(stream_));
  return CheckWrites(package_);
}

void PartWriter::Write(std::string_view text) {
  if (stream_) PackageWrite(*stream_, text);
}

Part* WritePartOnce(Package& package, std::string_view name, std::string_view contentType,
                    FunctionRef<void(PartWriter&)> writeContent) {
  // A part that exists is returned as it is, without calling writeContent or comparing content
  // types.
  if (Part* existing = PackageFindPart(package, name)) return existing;
  PartWriter writer(package, name, contentType);
  writeContent(writer);
  writer.Close();
  return writer.GetPart();
}

HRESULT CheckWrites(const Package& package) {
  const HRESULT error = PackageGetError(package);
  // Running out of memory keeps its own code, while other failures become E_FAIL.
  return Succeeded(error) || error == E_OUTOFMEMORY ? error : E_FAIL;
}

}  // namespace foliant
