#pragma once

// The records of a ZIP archive. Each takes its ZIP64 form only when a value needs it.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "utility/memory/containers.h"

namespace foliant {

/// One deflated file of an archive.
struct ZipEntry {
  std::string_view name;
  uint32_t checksum = 0;
  uint64_t size = 0;
  uint64_t deflatedSize = 0;
  uint64_t offset = 0;  ///< Of its local header.
};

struct ZipDirectory {
  uint64_t entryCount = 0;
  uint64_t size = 0;
  uint64_t offset = 0;
};

/// Stands before the entry's data.
Vector<std::byte> ZipLocalHeader(const ZipEntry& entry);
Vector<std::byte> ZipDirectoryHeader(const ZipEntry& entry);
/// Follows the directory and ends the archive.
Vector<std::byte> ZipEndRecords(const ZipDirectory& directory);

}  // namespace foliant
