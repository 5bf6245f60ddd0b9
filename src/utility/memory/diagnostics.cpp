#include "utility/memory/diagnostics.h"

#include <algorithm>

#include "platform/allocation_probe.h"
#include "utility/memory/shared_heap.h"

namespace foliant {
namespace {

using platform::allocationProbe;
using Bytes = std::span<const std::byte>;

constexpr size_t kDumpedHead = 32;
constexpr size_t kDumpedTail = 16;

size_t CountPoolElements(SharedHeap& heap) {
  const platform::ScopedLock lock(heap.lock);
  size_t count = 0;
  for (const auto& pool : heap.pools) {
    for (const PoolChunk* chunk : pool.first) {
      for (; chunk; chunk = chunk->next) count += chunk->handedOut - chunk->freeDepth;
    }
  }
  return count;
}

bool AppendDigits(WideString& line, Bytes bytes) {
  WideString digits;
  return std::ranges::all_of(bytes, [&](std::byte byte) {
    return digits.Format(u" %02x", static_cast<uint8_t>(byte)) && line.Append(digits);
  });
}

bool AppendCharacters(WideString& line, Bytes bytes) {
  return std::ranges::all_of(bytes, [&](std::byte byte) {
    const auto code = static_cast<char16_t>(byte);
    const bool control = code < ' ' || (code >= 0x7F && code <= 0xA0);
    return line.AppendRepeated(control ? u' ' : code, 1);
  });
}

}  // namespace

size_t CountLiveBlocks() {
  SharedHeap* const heap = AttachedHeap();
  return allocationProbe.largeBlocks + (heap ? CountPoolElements(*heap) : 0);
}

AllocationFailure::AllocationFailure(uint64_t nth, Repeat repeat) {
  allocationProbe.requests = 0;
  allocationProbe.firstFailure = nth;
  allocationProbe.lastFailure = repeat == Repeat::Once ? nth : UINT64_MAX;
  allocationProbe.armed = true;
}

AllocationFailure::~AllocationFailure() { allocationProbe.armed = false; }

uint64_t AllocationFailure::Requests() const { return allocationProbe.requests; }

bool AllocationFailure::Happened() const { return Requests() >= allocationProbe.firstFailure; }

HRESULT MemQueryCounters(uint32_t& blocks, uint64_t& bytes) {
  bytes = blocks = 0;
  return S_OK;
}

void MemFillPattern(std::span<std::byte> buffer, Bytes pattern) {
  if (pattern.size() <= 1) {
    std::ranges::fill(buffer, pattern.empty() ? std::byte{0} : pattern[0]);
    return;
  }
  std::copy_n(pattern.begin(), std::min(pattern.size(), buffer.size()), buffer.begin());
  for (size_t filled = pattern.size(); filled < buffer.size(); filled *= 2) {
    std::copy_n(buffer.begin(), std::min(filled, buffer.size() - filled), &buffer[filled]);
  }
}

bool FormatHexDumpLine(Bytes block, bool lineFeed, WideString& line) {
  const bool cut = block.size() > kDumpedHead + kDumpedTail;
  const Bytes head = cut ? block.first(kDumpedHead) : block;
  const Bytes tail = cut ? block.last(kDumpedTail) : Bytes();
  return line.Format(u"%08p, 0x%06x (%u) :", block.data(), block.size(), block.size()) &&
         AppendDigits(line, head) && line.Append(cut ? u" <>" : u"") && AppendDigits(line, tail) &&
         line.Append(u" \"") && AppendCharacters(line, head) && line.Append(cut ? u"<>" : u"") &&
         AppendCharacters(line, tail) && line.Append(lineFeed ? u"\"\n" : u"\"");
}

}  // namespace foliant
