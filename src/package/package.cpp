/*
 * Ties open streams, the manifest and the archive together. Data written to a stream gathers in
 * that stream's own deflater and reaches the archive only when the stream is closed, so open parts
 * do not mix although the archive is written front to back. Closing the package then adds what the
 * manifest holds and finishes the archive. Writing and closing pass through Attempt, which skips
 * the step once the package has an error and gives that error back.
 */
#include "package/package.h"

#include <libxml/parser.h>

#include <utility>

#include "package/deflater.h"
#include "package/manifest.h"
#include "package/part_name.h"
#include "package/zip_writer.h"
#include "utility/errors/guard.h"

namespace foliant {

struct Package {
  /// Runs a step unless an earlier one has failed, and gives the package's error.
  template <typename Step>
  HRESULT Attempt(Step step) noexcept {
    if (Succeeded(error)) Fail(Guard(step));
    return error;
  }

  /// Keeps `result` when it is the first failure.
  void Fail(HRESULT result) noexcept {
    // Both tests matter: a success must not replace an error, and a later failure must not hide
    // the first.
    if (Succeeded(error) && Failed(result)) error = result;
  }

  ZipWriter archive;
  Manifest manifest;
  HRESULT error = S_OK;
};

struct OpenPart {
  OpenPart(Package& package, Part& part, Compression compression)
      : package(package), part(part), content(compression) {
    // A second attempt to open the part is refused from here on, since only a Created part is
    // accepted.
    part.state = Part::State::Open;
  }

  Package& package;
  Part& part;
  Deflater content;
};

namespace {

std::string_view WithoutLeadingSlash(std::string_view name) {
  return name.starts_with('/') ? name.substr(1) : name;
}

// The extension is compared as it is written: "a.png" gives None, "a.PNG" gives Normal. None must
// still yield a deflate stream, because the archive's headers name that method for every entry.
Compression CompressionFor(const Part& part) {
  const std::string_view extension = PartExtension(part.name);
  const bool compressed = extension == "png" || extension == "jpg" || extension == "jpeg";
  return compressed ? Compression::None : Compression::Normal;
}

// Finishing comes first, since the checksum and the sizes that go in front of the data are final
// only then. The part becomes Closed last; after a failure it stays Open, and the deleter's
// E_UNEXPECTED cannot replace the error that Attempt has kept.
HRESULT Store(OpenPart& stream) {
  RETURN_IF_FAILED(stream.content.Finish());
  if (stream.content.Size() == 0) return E_UNEXPECTED;
  RETURN_IF_FAILED(stream.package.archive.Add(stream.part.name, stream.content));
  stream.part.state = Part::State::Closed;
  return S_OK;
}

}  // namespace

void PackageDeleter::operator()(Package* package) const noexcept { OwnedDeleter()(package); }

// Reads the part and the package through the stream's references, so both must still exist.
void PackageDeleter::operator()(OpenPart* stream) const noexcept {
  if (stream->part.state == Part::State::Open) stream->package.Fail(E_UNEXPECTED);
  OwnedDeleter()(stream);
}

HRESULT PackageLibraryInit() {
  xmlInitParser();
  // zlib changes its first digit when its records change.
  return zlibVersion()[0] == ZLIB_VERSION[0] ? S_OK : E_FAIL;
}

// libxml2's state belongs to the whole process, and the host may be using it. The library frees it
// by itself when it is unloaded.
void PackageLibraryCleanup() {}

HRESULT PackageOpen(std::u16string_view path, OwnedPackage& package) {
  package.reset();
  return Guard([&] {
    // Ownership moves to the deleter that callers use, before Create can fail. On failure `opened`
    // destroys the package and the caller's pointer stays null.
    OwnedPackage opened(MakeOwned<Package>().release());
    RETURN_IF_FAILED(opened->archive.Create(path));
    package = std::move(opened);
    return S_OK;
  });
}

HRESULT PackageClose(OwnedPackage package) {
  if (!package) return E_POINTER;
  return package->Attempt([&] {
    // The manifest's parts are entries too, so they must be in the archive before Finish writes
    // its directory. If a step fails or is skipped, the archive's destructor deletes the file as
    // `package` goes away on return.
    RETURN_IF_FAILED(package->manifest.WriteTo(package->archive));
    return package->archive.Finish();
  });
}

HRESULT PackageGetError(const Package& package) { return package.error; }

void PackageRegisterExtension(Package& package, std::string_view extension,
                              std::string_view contentType) {
  package.manifest.RegisterExtension(extension, contentType);
}

Part* PackageFindPart(const Package& package, std::string_view name) {
  return package.manifest.Find(WithoutLeadingSlash(name));
}

Part* PackageCreatePart(Package& package, std::string_view name, std::string_view contentType) {
  // The lookup gives Add the free name that it demands. For an existing part `contentType` is
  // ignored.
  if (Part* existing = PackageFindPart(package, name)) return existing;
  // One slash is taken off at most: "//a" becomes "/a", whose empty first segment is then refused.
  name = WithoutLeadingSlash(name);
  if (IsValidPartName(name)) return &package.manifest.Add(name, contentType);
  package.Fail(E_INVALIDARG);
  return nullptr;
}

PartStream PackageOpenPartStream(Package& package, Part* part) {
  if (!part || part->state != Part::State::Created) {
    package.Fail(E_INVALIDARG);
    return nullptr;
  }
  return PartStream(MakeOwned<OpenPart>(package, *part, CompressionFor(*part)).release());
}

HRESULT PackageWrite(OpenPart& stream, std::string_view text) {
  return PackageWriteRaw(stream, std::as_bytes(std::span(text)));
}

HRESULT PackageWriteRaw(OpenPart& stream, std::span<const std::byte> data) {
  return stream.package.Attempt([&] { return stream.content.Write(data); });
}

HRESULT PackageCloseStream(PartStream stream) {
  if (!stream) return E_POINTER;
  return stream->package.Attempt([&] { return Store(*stream); });
}

void PackageDropPart(PartStream stream) {
  // The archive needs no undoing, because the data is still in the stream's deflater and goes with
  // it on return.
  if (stream) stream->package.manifest.Drop(stream->part);
}

bool PackageAddRelation(Package& package, Part* source, std::string_view id, const Part* target,
                        std::string_view type) {
  // A null target would mark the relationship as one to a URI, so it is turned away here.
  return target && package.manifest.Relate(source, id, {.type = type, .target = target});
}

bool PackageAddExternalRelation(Package& package, Part* source, std::string_view id,
                                std::string_view uri, std::string_view type) {
  return package.manifest.Relate(source, id, {.type = type, .uri = String(uri)});
}

}  // namespace foliant
