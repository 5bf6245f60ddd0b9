/*
 * Builds the help text out of fixed usage and exit code paragraphs with tables between them. The
 * selection rows come from kSelectionFlags and the option rows from the application's stored
 * options for each format, so whatever is added there shows up here by itself. Each row goes
 * through Row, which lines up the explanations.
 */
#include "standalone/cli/help.h"

#include "platform/unicode.h"
#include "standalone/cli/option_argument.h"
#include "standalone/cli/selection_argument.h"

namespace foliant::standalone {
namespace {

constexpr std::string_view kUsage =
    R"(Usage: foliant INPUT.pdf OUTPUT.docx|.pptx|.xlsx [--option Key=Value]... [SELECTION] [--quiet]
       foliant --help | --version

Turns a PDF into a document, presentation or workbook that can be edited.
)";

// The line break right after the opening bracket is part of the text and sets this paragraph off
// from the last table.
constexpr std::string_view kExitCodes = R"(
Exit code: 0 done, 1 failed, 2 wrong call; cancelled, 130 by Ctrl-C (SIGINT), 143 by SIGTERM and
129 by SIGHUP. After a failure or a cancel OUTPUT is as it was.
)";

std::string Row(std::string_view term, std::string_view meaning) {
  constexpr size_t kMeaningColumn = 38;
  std::string row = "  " + std::string(term);
  // "--quiet" with its indent is 9 characters and is padded to 38. A term of 38 or more gets one
  // space instead, so `resize` never cuts it. Without a meaning there is no padding, which avoids
  // spaces at the line's end.
  if (!meaning.empty()) row.resize(std::max(row.size() + 1, kMeaningColumn), ' ');
  return row.append(meaning) + '\n';
}

std::string DescribeSelections() {
  std::string text =
      "\nA selection converts only part of it. Pages count from 1, indices from 0:\n";
  for (const SelectionFlag& selection : kSelectionFlags) {
    text +=
        Row(std::string(selection.flag) + ' ' + std::string(selection.syntax), selection.meaning);
  }
  return text;
}

std::string DescribeOptions(std::string_view extension, const OptionNode& options) {
  std::string text = "\nOptions for " + std::string(extension) + ", with their defaults:\n";
  for (const ComPtr<OptionNode>& option : options.Children()) {
    // The value shown is the one stored at this moment, so it is the default only if no option has
    // been set on this application before. An option without a note has an empty meaning and still
    // gets its row.
    text += Row(platform::ToUtf8(option->Name() + u'=' + option->ToText()),
                OptionMeaning(option->Name()));
  }
  return text;
}

}  // namespace

std::string HelpText(const Application& application) {
  std::string text(kUsage);
  text += '\n' + Row("--option Key=Value", "sets one of the options below");
  text += Row("--quiet", "shows no progress");
  text += DescribeSelections();
  for (const FormatNames& names : kFormats) {
    text += DescribeOptions(names.extension, application.StoredOptions(names.format).Root());
  }
  return text.append(kExitCodes);
}

}  // namespace foliant::standalone
