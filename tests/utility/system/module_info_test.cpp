/*
 * Checks what the program learns about its own image, the system and the processor, against values
 * the test can know by other means, such as a stack address or the compiler's feature query.
 */
#include "utility/system/module_info.h"

#include <gtest/gtest.h>

#include "utility/system/processor.h"
#include "utility/system/system_info.h"

namespace foliant {
namespace {

TEST(ModuleInfo, DescribesTheProgramThatItIsLinkedInto) {
  // The stack lies outside the loaded image, so this address must be refused.
  const int onStack = 0;
  EXPECT_TRUE(IsAddressInModule(reinterpret_cast<const void*>(&GetModuleBase)));
  EXPECT_FALSE(IsAddressInModule(&onStack));
  EXPECT_FALSE(IsModuleDll());
  EXPECT_TRUE(CheckImageSections());
  EXPECT_TRUE(GetModuleFileNameCached().ends_with(u"/utility_tests"));
}

TEST(SystemInfo, IsGatheredAtLoad) {
  EXPECT_EQ(GetSystemInfoCache().system.allocationGranularity, 0x10000U);
  EXPECT_FALSE(IsRunningOnWine());
#ifdef __x86_64__
  EXPECT_TRUE(GetProcessorInfo().Has(ProcessorFeature::Sse2));
  EXPECT_EQ(GetProcessorInfo().Has(ProcessorFeature::Sse42), __builtin_cpu_supports("sse4.2") != 0);
#endif
}

}  // namespace
}  // namespace foliant
