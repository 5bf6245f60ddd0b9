#pragma once

#include "standalone/text/stacks.h"

namespace foliant::standalone {

/// Cuts the text along free horizontal lines and gutters, again and again, into stacks in reading
/// order. Columns of prose and of tables are parted. What only looks like columns, as a running
/// head or labels with their values do, stays in lines with wide gaps, which become tabs.
std::vector<Stack> CutIntoStacks(std::vector<Phrase> phrases);

}  // namespace foliant::standalone
