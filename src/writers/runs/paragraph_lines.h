#pragma once

#include "writers/runs/line_runs.h"

namespace foliant {

/// Gives each line of a document's or a sheet's paragraph with its layout, ready for WriteLineRuns.
/// Lines without characters are counted as breaks of the line before them.
HRESULT ForEachParagraphLine(const PageState& page, Alignment align, const TextLineSet& set,
                             FunctionRef<HRESULT(const TextLine&, LineLayout)> write);

}  // namespace foliant
