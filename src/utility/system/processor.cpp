#include "utility/system/processor.h"

#ifdef __x86_64__
#include <cpuid.h>
#endif

namespace foliant {
namespace {

enum Register { Eax, Ebx, Ecx, Edx };

constexpr uint32_t kExtendedLeaves = 0x80000000;

constinit ProcessorInfo processor;

/// The leaf that follows `first`, where the processor has it.
CpuIdRegisters FeatureLeaf(uint32_t first) {
  CpuIdRegisters registers{};
  if (CpuId(first, registers) <= first) return {};
  CpuId(first + 1, registers);
  return registers;
}

}  // namespace

#ifdef __x86_64__

uint32_t CpuId(uint32_t leaf, CpuIdRegisters& registers) {
  __cpuid_count(leaf, 0, registers[Eax], registers[Ebx], registers[Ecx], registers[Edx]);
  return registers[Eax];
}

bool ProbeFma3() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("fma");
}

#else

uint32_t CpuId(uint32_t /*leaf*/, CpuIdRegisters& registers) {
  registers = {};
  return 0;
}

bool ProbeFma3() { return false; }

#endif

void DetectProcessor() {
  ProbeFma3();
  const CpuIdRegisters basic = FeatureLeaf(0);
  const CpuIdRegisters extended = FeatureLeaf(kExtendedLeaves);
  processor = {.family = basic[Eax] >> 8 & 0xF, .model = basic[Eax] >> 4 & 0xF};

  const auto note = [](ProcessorFeature feature, uint32_t word, int bit) {
    processor.features |= (word >> bit & 1) << static_cast<int>(feature);
  };
  using enum ProcessorFeature;
  note(FloatingPointUnit, basic[Edx], 0);
  note(ConditionalMove, basic[Edx], 15);
  note(Mmx, basic[Edx], 23);
  note(MmxExtensions, basic[Edx], 25);
  note(Sse, basic[Edx], 25);
  note(Sse2, basic[Edx], 26);
  note(Sse41, basic[Ecx], 19);
  note(Sse42, basic[Ecx], 20);
  note(MmxExtensions, extended[Edx], 30);
  note(Amd3DNowExtensions, extended[Edx], 30);
  note(Amd3DNow, extended[Edx], 31);
}

const ProcessorInfo& GetProcessorInfo() { return processor; }

}  // namespace foliant
