#pragma once

// The parts that do not depend on the pages. Each function gives its part, which it writes unless
// the package has it already.

#include "job/job.h"

namespace foliant {

/// The content types by extension; before any part is written.
void RegisterDefaultContentTypes(Job& job);

/// Writes the document properties, and relates them and the main part to the package.
HRESULT FinishPackage(Job& job, Part* mainPart);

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
