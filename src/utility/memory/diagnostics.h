#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/result.h"
#include "utility/text/strings.h"

namespace foliant {

/// The blocks that all modules of the process have allocated and not yet freed.
size_t CountLiveBlocks();

/// While it lives, the `nth` request (from 1) to allocate or resize fails, in whichever module.
class AllocationFailure {
 public:
  enum class Repeat { Once, FromThenOn };

  explicit AllocationFailure(uint64_t nth, Repeat repeat = Repeat::Once);
  AllocationFailure(const AllocationFailure&) = delete;
  AllocationFailure& operator=(const AllocationFailure&) = delete;
  ~AllocationFailure();

  /// The requests so far, failed ones included.
  uint64_t Requests() const;
  bool Happened() const;
};

/// The manager keeps no statistics: both counts are 0.
HRESULT MemQueryCounters(uint32_t& blocks, uint64_t& bytes);

/// Repeats `pattern` over `buffer`; an empty pattern stands for zeros.
void MemFillPattern(std::span<std::byte> buffer, std::span<const std::byte> pattern);

/// One line with the block's address, length, bytes and characters; a long block is shown by its
/// start and its end. False when memory is short.
bool FormatHexDumpLine(std::span<const std::byte> block, bool lineFeed, WideString& line);

}  // namespace foliant
