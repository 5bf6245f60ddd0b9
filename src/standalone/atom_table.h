#pragma once

// The host's names and their numbers. There is one table for the process, as a plug-in may keep an
// atom for as long as it is loaded.

#include <string_view>

#include "host/interface.h"

namespace foliant::standalone {

inline constexpr Atom kNoAtom = 0;

/// The atom of `name`, made at its first use. The empty name has kNoAtom.
Atom InternAtom(std::u16string_view name);
/// kNoAtom for a name that was never interned.
Atom FindAtom(std::u16string_view name);
/// Empty for a number that is no atom. The text stays valid.
std::u16string_view AtomName(Atom atom);

}  // namespace foliant::standalone
