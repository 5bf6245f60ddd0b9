#pragma once

#include "standalone/text/typesetting.h"

namespace foliant::standalone {

/// Brings a line from the order in which it is seen into the order in which it is read. Tabs stay
/// in place, since the output lays out what lies between them from the left.
void PutInReadingOrder(std::span<Sort> line);

}  // namespace foliant::standalone
