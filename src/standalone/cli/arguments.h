#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "standalone/app/format.h"

namespace foliant::standalone {

enum class Action { Convert, Help, Version };

/// A flag such as "--pages" and the text after it.
struct SelectionArgument {
  std::string_view flag;
  std::string_view text;
};

struct Arguments {
  Action action = Action::Convert;
  std::filesystem::path input;
  std::filesystem::path output;
  Format format = Format::Docx;
  std::vector<std::string_view> options;  ///< Each as it was typed: "Key=Value".
  std::optional<SelectionArgument> selection;
  bool quiet = false;
};

/// Checks all that needs neither the plug-in nor the document, and throws Failure for a wrong call.
/// `words` are those after the program's name.
Arguments ParseArguments(std::span<const char* const> words);

}  // namespace foliant::standalone
