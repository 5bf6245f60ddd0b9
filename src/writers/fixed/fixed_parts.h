#pragma once

// The parts that do not depend on the pages. Each function gives its part, which it writes unless
// the package has it already.

#include "job/job.h"

namespace foliant {

/// The frame of every format's package: the content types by extension, then the main part, which
/// `writeMainPart` writes with all that it refers to, then the document properties. Both the main
/// part and the properties are related to the package.
HRESULT WriteOfficePackage(Job& job, HRESULT (*writeMainPart)(Job& job, Part*& mainPart));

Part* WriteDocxTheme(Job& job);
Part* WritePptxTheme(Job& job);
Part* WriteXlsxTheme(Job& job);

/// A word processor keeps embedded fonts on saving only when the settings say that there are some.
Part* WriteDocxSettings(Job& job, bool embedsFonts = false);
Part* WriteDocxStyles(Job& job);

/// The one layout and the one master, both empty. Either brings the other, and the theme.
Part* WritePptxSlideLayout(Job& job);
Part* WritePptxSlideMaster(Job& job);

}  // namespace foliant
