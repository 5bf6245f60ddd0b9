#pragma once

// Facts about the module (or program) that this library is linked into.

#include <cstddef>
#include <string_view>

#include "platform/system_info.h"

namespace foliant {

using ModuleImageInfo = platform::LoadedImage;

const void* GetModuleBase();
size_t GetModuleImageSize();
bool IsAddressInModule(const void* address);
bool IsModuleDll();
std::u16string_view GetModuleFileNameCached();

/// Whether the image is laid out as expected: its headers, constants and variables lie within it.
bool CheckImageSections();

}  // namespace foliant
