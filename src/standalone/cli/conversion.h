#pragma once

#include "standalone/cli/arguments.h"

namespace foliant::standalone {

/// Takes the road of an export command. Returns only when a complete package is at the output's
/// place; otherwise it throws, and what was there is untouched.
void Convert(const Arguments& arguments);

}  // namespace foliant::standalone
