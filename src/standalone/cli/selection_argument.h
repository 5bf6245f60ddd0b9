#pragma once

#include <array>
#include <filesystem>
#include <string_view>

#include "host/content_services.h"
#include "standalone/app/selection.h"
#include "standalone/cli/arguments.h"

namespace foliant::standalone {

class SelectionReader;

struct SelectionFlag {
  std::string_view flag;
  std::string_view syntax;
  std::string_view meaning;
  Selection (SelectionReader::*read)();
};

extern const std::array<SelectionFlag, 5> kSelectionFlags;

/// Null for any other word.
const SelectionFlag* FindSelectionFlag(std::string_view flag);

/// Checks a selection against the document, which `file` names in messages. Throws a Failure that
/// gives the valid range.
Selection ReadSelection(const SelectionArgument& argument, IDocument& document, ICoreLib& coreLib,
                        const std::filesystem::path& file);

}  // namespace foliant::standalone
