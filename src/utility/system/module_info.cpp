#include "utility/system/module_info.h"

#include <cstdint>
#include <string>

namespace foliant {
namespace {

constexpr char kOwnConstant = 0;

const ModuleImageInfo& OwnImage() {
  static const ModuleImageInfo image = platform::FindImage(&kOwnConstant);
  return image;
}

}  // namespace

const void* GetModuleBase() { return OwnImage().memory.data(); }

size_t GetModuleImageSize() { return OwnImage().memory.size(); }

bool IsAddressInModule(const void* address) {
  return reinterpret_cast<uintptr_t>(address) - reinterpret_cast<uintptr_t>(GetModuleBase()) <
         GetModuleImageSize();
}

bool IsModuleDll() { return OwnImage().isLibrary; }

std::u16string_view GetModuleFileNameCached() {
  static const std::u16string name = platform::GetImageFileName(OwnImage());
  return name;
}

bool CheckImageSections() {
  static const bool sound = IsAddressInModule(OwnImage().headers) &&
                            IsAddressInModule(&kOwnConstant) && IsAddressInModule(&OwnImage());
  return sound;
}

}  // namespace foliant
