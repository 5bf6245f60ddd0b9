#pragma once

#include <string>

#include "standalone/app/application.h"

namespace foliant::standalone {

/// The options and their defaults are those of the plug-in's schema.
std::string HelpText(const Application& application);

}  // namespace foliant::standalone
