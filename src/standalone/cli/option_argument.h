#pragma once

#include <string>
#include <string_view>

#include "standalone/app/option_node.h"

namespace foliant::standalone {

/// Stores "Key=Value" among the options of a format. Throws Failure for an unknown key or value.
void StoreOption(std::string_view assignment, OptionNode& options);

/// What an option does, in a few words; empty where its key says enough.
std::string_view OptionMeaning(std::u16string_view key);

}  // namespace foliant::standalone
