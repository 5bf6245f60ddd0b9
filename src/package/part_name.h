#pragma once

// Part names as the archive holds them, without a leading slash: "word/media/image1.png".

#include <string_view>

#include "utility/memory/containers.h"

namespace foliant {

/// Whether a caller's part may have this name. It must need no escaping as a URI, stay inside the
/// archive, and not be one of those that the package takes for itself.
bool IsValidPartName(std::string_view name);

/// Without the dot; empty when there is none.
std::string_view PartExtension(std::string_view name);

/// The part that holds the relationships of `source`; those of the package for an empty name.
String RelationshipPartName(std::string_view source);

/// The way to `target` from the folder of `source`.
String RelativePartName(std::string_view source, std::string_view target);

}  // namespace foliant
