#pragma once

// What all interfaces between the host and the plug-in have in common.
//
// A method sits at a fixed slot of its interface's table, counted from 0 and noted after it. An
// object that is given out carries a reference for the receiver; text from the host is a BSTR that
// the receiver frees; text to the host ends with a NUL. No exception crosses an interface.

#include <cstdint>

#include "platform/bstr.h"
#include "platform/com.h"
#include "slot_padding.inc"

/// Fills `count` slots from `first` on that the plug-in never calls.
#define UNUSED_SLOTS(first, count) FOLIANT_PAD_##count(first) static_assert((count) > 0)

namespace foliant {

/// The host's number for a name.
using Atom = uint32_t;

/// The host's truth value. Any value but 0 is true.
using HostBool = int16_t;
inline constexpr HostBool kHostFalse = 0;
inline constexpr HostBool kHostTrue = -1;

constexpr HostBool ToHostBool(bool value) { return value ? kHostTrue : kHostFalse; }

/// A colour as 0x00BBGGRR.
using ColorRef = uint32_t;
inline constexpr ColorRef kNoColor = 0xFFFFFFFF;

/// The id of a font, an image or a form within its document.
using ResourceId = uint32_t;
inline constexpr ResourceId kNoResource = 0xFFFFFFFF;

}  // namespace foliant
