#pragma once

#include <array>
#include <cstdint>

namespace foliant {

/// The numbers of the bits in ProcessorInfo::features.
enum class ProcessorFeature {
  Present,
  FloatingPointUnit,
  Mmx,
  MmxExtensions,
  Sse,
  Sse2,
  Amd3DNow,
  Amd3DNowExtensions,
  ConditionalMove,
  Sse41,
  Sse42,
};

struct ProcessorInfo {
  /// The base fields only, four bits each.
  uint32_t family = 0;
  uint32_t model = 0;
  uint32_t features = 1;

  bool Has(ProcessorFeature feature) const { return (features >> static_cast<int>(feature)) & 1; }
};

/// EAX, EBX, ECX and EDX.
using CpuIdRegisters = std::array<uint32_t, 4>;

/// Asks for sub-leaf 0 and gives EAX. All zero on a processor that has no such instruction.
uint32_t CpuId(uint32_t leaf, CpuIdRegisters& registers);

/// Whether FMA3 instructions would run. The C library makes the same test before it picks its math
/// routines, so there is nothing to switch off when they would not.
bool ProbeFma3();

/// Runs when the module attaches to the shared heap; afterwards the record is only read.
void DetectProcessor();
const ProcessorInfo& GetProcessorInfo();

}  // namespace foliant
