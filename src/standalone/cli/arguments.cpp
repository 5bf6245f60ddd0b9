/*
 * Sorts the words of the command line into an Arguments, or throws the Failure that tells the user
 * what is wrong. Parser takes words off the front one at a time, collects files and flags, and
 * checks the files only when all words are read, since flags and files may come in any order.
 * Options and the selection are views into the words, which must therefore outlive the result.
 */
#include "standalone/cli/arguments.h"

#include <strings.h>

#include <string>

#include "standalone/cli/failure.h"
#include "standalone/cli/selection_argument.h"

namespace foliant::standalone {
namespace {

namespace fs = std::filesystem;

Failure SeeHelp(const std::string& text) {
  return Failure::WrongCall(text + "; see foliant --help");
}

Format FormatOf(const fs::path& output) {
  for (const FormatNames& names : kFormats) {
    // The comparison ignores case, so "a.DOCX" is taken. Only the last extension counts:
    // "a.docx.pdf" is refused. strcasecmp reads up to a terminator, which the extensions in
    // kFormats must have.
    if (strcasecmp(output.extension().c_str(), names.extension.data()) == 0) return names.format;
  }
  throw Failure::WrongCall(output.string() + ": the name must end in .docx, .pptx or .xlsx");
}

bool IsSameFile(const fs::path& first, const fs::path& second) {
  std::error_code unknown;
  // The comparison of names also works when neither file exists; `equivalent` finds one file
  // behind two spellings or a link. On an error, as for an output that is not there yet, it
  // returns false and does not throw.
  return first == second || fs::equivalent(first, second, unknown);
}

class Parser {
 public:
  explicit Parser(std::span<const char* const> words) : words_(words) {}

  Arguments Parse() {
    bool flagsEnded = false;
    // --help and --version end the loop, so later words are not read and no files are asked for. A
    // wrong flag before them still throws.
    while (!words_.empty() && arguments_.action == Action::Convert) {
      const std::string_view word = Take();
      // After "--" a word such as "-scan.pdf" is a file, not a flag.
      if (flagsEnded || !word.starts_with('-')) {
        files_.emplace_back(word);
      } else if (word == "--") {
        flagsEnded = true;
      } else {
        ReadFlag(word);
      }
    }
    if (arguments_.action == Action::Convert) ReadFiles();
    return arguments_;
  }

 private:
  std::string_view Take() {
    const std::string_view word = words_.front();
    words_ = words_.subspan(1);
    return word;
  }

  /// It follows the flag after "=" or as the next word.
  std::string_view TakeValue(std::string_view word, std::string_view flag) {
    // "--pages=2" is longer than its flag, and the value "2" starts one past the "=". "--pages 2"
    // equals its flag, so the next word is taken, even one that starts with a dash.
    if (word != flag) return word.substr(flag.size() + 1);
    if (words_.empty()) throw SeeHelp(std::string(flag) + " needs a value");
    return Take();
  }

  void ReadFlag(std::string_view word) {
    // Only the first "=" splits, so "--option=Key=Value" keeps "Key=Value" whole. Flags without a
    // value are compared as whole words, so "--quiet=1" is not taken for --quiet.
    const std::string_view flag = word.substr(0, word.find('='));
    if (word == "--help") {
      arguments_.action = Action::Help;
    } else if (word == "--version") {
      arguments_.action = Action::Version;
    } else if (word == "--quiet") {
      arguments_.quiet = true;
    } else if (flag == "--option") {
      arguments_.options.push_back(TakeValue(word, flag));
    } else if (!FindSelectionFlag(flag)) {
      throw SeeHelp("unknown flag " + std::string(word));
    } else if (arguments_.selection) {
      throw Failure::WrongCall("give only one of --pages, --area, --text, --objects and --annots");
    } else {
      arguments_.selection = {flag, TakeValue(word, flag)};
    }
  }

  void ReadFiles() {
    if (files_.size() != 2) throw SeeHelp("name one PDF and one file to write");
    arguments_.input = files_[0];
    arguments_.output = files_[1];
    if (IsSameFile(arguments_.input, arguments_.output)) {
      throw Failure::WrongCall(arguments_.output.string() + ": the output would replace the input");
    }
    arguments_.format = FormatOf(arguments_.output);
    // This has to wait until here because the format is known only from the output's name, which
    // may come after the flag.
    if (arguments_.selection && arguments_.selection->flag == "--annots" &&
        arguments_.format == Format::Xlsx) {
      throw Failure::WrongCall("--annots is for .docx and .pptx only");
    }
  }

  std::span<const char* const> words_;
  std::vector<fs::path> files_;
  Arguments arguments_;
};

}  // namespace

Arguments ParseArguments(std::span<const char* const> words) { return Parser(words).Parse(); }

}  // namespace foliant::standalone
