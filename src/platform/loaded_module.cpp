#include "platform/loaded_module.h"

#include <algorithm>

namespace foliant::platform {

LoadedModule LoadedModule::Holding(const void* address) {
  struct Search {
    const void* address;
    LoadedModule found;
  } search{address, {}};
  // The loader lists the executable first.
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t /*size*/, void* context) {
        Search& state = *static_cast<Search*>(context);
        const LoadedModule module{info->dlpi_addr, {info->dlpi_phdr, info->dlpi_phnum}};
        if (state.address && !module.Holds(state.address)) return 0;
        state.found = module;
        return 1;
      },
      &search);
  return search.found;
}

bool LoadedModule::Holds(const void* address, uint32_t permissions) const {
  return std::ranges::any_of(segments, [&](const Segment& segment) {
    const uintptr_t offset = reinterpret_cast<uintptr_t>(address) - bias - segment.p_vaddr;
    return segment.p_type == PT_LOAD && offset < segment.p_memsz &&
           (segment.p_flags & permissions) == permissions;
  });
}

std::string_view LoadedModule::Bytes(const Segment& segment) const {
  // NOLINTNEXTLINE(performance-no-int-to-ptr): the loader gives addresses as numbers.
  return {reinterpret_cast<const char*>(bias + segment.p_vaddr), segment.p_memsz};
}

}  // namespace foliant::platform
