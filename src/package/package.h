#pragma once

// Writes an Open Packaging file: parts, their content types and their relationships in a ZIP
// archive. Any number of parts can be open at once. The first failure sticks to the package: later
// writes do nothing and PackageClose reports it. A lack of memory may also throw std::bad_alloc.

#include <cstddef>
#include <memory>
#include <span>
#include <string_view>

#include "platform/result.h"

namespace foliant {

struct Package;
/// Belongs to its package, and lives as long.
struct Part;
struct OpenPart;

struct PackageDeleter {
  /// A package that was not closed leaves no file behind.
  void operator()(Package* package) const noexcept;
  /// A stream that was neither closed nor dropped fails its package.
  void operator()(OpenPart* stream) const noexcept;
};

using OwnedPackage = std::unique_ptr<Package, PackageDeleter>;
/// A part while it is being written. It must not outlive its package.
using PartStream = std::unique_ptr<OpenPart, PackageDeleter>;

/// Brackets the use of packages.
HRESULT PackageLibraryInit();
void PackageLibraryCleanup();

/// Starts the package that PackageClose will leave at `path`.
HRESULT PackageOpen(std::u16string_view path, OwnedPackage& package);

/// Adds the content types and the relationship parts and completes the file. Every part must have
/// been closed or dropped. After a failure no package is left.
HRESULT PackageClose(OwnedPackage package);

/// The package's first failure, or S_OK.
HRESULT PackageGetError(const Package& package);

/// Gives `contentType` to the parts with this extension (no dot) that have none of their own.
void PackageRegisterExtension(Package& package, std::string_view extension,
                              std::string_view contentType);

/// Null when there is no such part. A leading slash in a name is ignored.
Part* PackageFindPart(const Package& package, std::string_view name);

/// A part that exists is returned as it is. An invalid name gives null and fails the package.
Part* PackageCreatePart(Package& package, std::string_view name, std::string_view contentType = {});

/// A part is opened once; otherwise the result is null and the package fails. The data is deflated
/// at the normal level, except that of a picture format that is compressed already.
PartStream PackageOpenPartStream(Package& package, Part* part);

/// Append to the part; small pieces are cheap. The result is the package's error.
HRESULT PackageWrite(OpenPart& stream, std::string_view text);
HRESULT PackageWriteRaw(OpenPart& stream, std::span<const std::byte> data);

/// Completes the part, which must not be empty. The result is the package's error.
HRESULT PackageCloseStream(PartStream stream);

/// Gives up a part that was begun, and the relationships from and to it. Its name is free again.
void PackageDropPart(PartStream stream);

/// Record a relationship of `source`, or of the package when that is null. Texts are plain UTF-8.
/// False, with nothing recorded, when `source` has one with this id or `target` is null.
bool PackageAddRelation(Package& package, Part* source, std::string_view id, const Part* target,
                        std::string_view type);
bool PackageAddExternalRelation(Package& package, Part* source, std::string_view id,
                                std::string_view uri, std::string_view type);

}  // namespace foliant
