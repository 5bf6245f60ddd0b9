#pragma once

#include "writers/runs/line_runs.h"

namespace foliant {

/// Gives each line of a document's or a sheet's paragraph with its layout, ready for WriteLineRuns.
/// Lines without characters are counted as breaks of the line before them. Of a merged line only
/// the first line is given, as the whole text, with nothing added after it.
HRESULT ForEachParagraphLine(const PageState& page, Alignment align, const TextLineSet& set,
                             FunctionRef<HRESULT(const TextLine&, LineLayout)> write);

}  // namespace foliant
