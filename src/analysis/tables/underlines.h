#pragma once

// A line drawn under a line of text, as a link has, belongs to the text and parts no cells, and so
// does a leader of dots that carries a line on to its value.

#include "analysis/page_state.h"

namespace foliant {

/// The regions, by position, of a single thin level ruling that a path drew, with no other level
/// ruling at its height, as the pieces of a row's line drawn cell by cell have.
Vector<uint32_t> LoneLevelRulings(const RegionList& regions);

/// Removes the regions of a single thin level ruling that lies within the reach of an upright line
/// of the page's text, between its lowest point and its baseline, with no other level ruling at
/// its height. It stays a drawn line.
void DropUnderlinesOfText(PageState& page);

/// Removes the regions of a single thin level ruling drawn in dots that begins within the reach of
/// the end of an upright line of the page's text, or under it, at the height of its baseline. It
/// stays a drawn line.
void DropLeadersOfText(PageState& page);

}  // namespace foliant
