/*
 * Carries one conversion from the arguments to the finished file. Export stores the options, opens
 * the PDF, selects, lets the application write to a staged file and commits that once the result
 * is confirmed. The ConsoleUser links the steps: it answers the save dialog with the staged path,
 * notes whether that path came back as the result, and collects messages for the error text.
 * Convert wraps this in signal handling and decides which failure the user gets to see.
 */
#include "standalone/cli/conversion.h"

#include <new>

#include "platform/file.h"
#include "platform/staged_file.h"
#include "platform/system_error.h"
#include "standalone/app/application.h"
#include "standalone/app/files.h"
#include "standalone/cli/console_user.h"
#include "standalone/cli/failure.h"
#include "standalone/cli/option_argument.h"
#include "standalone/cli/selection_argument.h"

namespace foliant::standalone {
namespace {

void StoreOptions(const Application& application, const Arguments& arguments) {
  // The options are stored in the order typed, so of two values for one key the later is stored
  // last.
  for (const std::string_view assignment : arguments.options) {
    StoreOption(assignment, application.StoredOptions(arguments.format).Root());
  }
}

void OpenAndSelect(Application& application, const Arguments& arguments) {
  if (const auto problem = application.Open(arguments.input)) {
    throw Failure::Of(arguments.input, *problem);
  }
  if (!arguments.selection) return;

  const Selection selection = ReadSelection(*arguments.selection, *application.Document(),
                                            application.Host().CoreLib(), arguments.input);
  if (Failed(application.Select(selection))) {
    throw Failure::Of(arguments.input, "what is selected cannot be read");
  }
}

void RequireWritten(const std::filesystem::path& output, std::error_code error) {
  if (error) throw Failure::Of(output, "cannot be written: " + error.message());
}

void RequireWritten(const std::filesystem::path& output, HRESULT result) {
  if (Succeeded(result)) return;
  std::string_view text;
  platform::FindSystemMessage(static_cast<uint32_t>(result), {}, 0, text);
  // A system message may end in a line break, which would split the one line that the user reads.
  if (text.ends_with('\n')) text.remove_suffix(1);
  throw Failure::Of(output, "cannot be written: " + std::string(text));
}

/// The output's path made whole. It refuses a folder that the plug-in cannot take, and names one
/// that is missing.
std::filesystem::path WholeOutputPath(const std::filesystem::path& output) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path whole = fs::absolute(output, error);
  RequireWritten(output, error);
  const fs::path folder = output.parent_path();
  // "out.docx" has an empty parent path, which means the current folder; an empty path itself
  // would count as not found.
  const fs::file_status status = fs::status(folder.empty() ? "." : folder, error);
  if (status.type() == fs::file_type::not_found) {
    throw Failure::Of(output, "cannot be written: there is no folder " + folder.string());
  }
  if (exists(status) && !is_directory(status)) {
    throw Failure::Of(output, "cannot be written: " + folder.string() + " is not a folder");
  }
  // The whole path is searched, so a backslash in the current folder's own path counts as well.
  // The name of the file is left out of the check.
  if (whole.parent_path().native().find('\\') != std::string::npos) {
    throw Failure::Of(output, "the plug-in takes no folder with a backslash in its name");
  }
  return whole;
}

void Export(const Arguments& arguments) {
  // Declared before the application, so it is destroyed after it and can be called for as long as
  // the application exists.
  ConsoleUser user(!arguments.quiet);
  // It outlives the application, whose ending does not wait for the output's folder to be flushed.
  platform::StagedFile staged;
  Application application(user);
  StoreOptions(application, arguments);
  OpenAndSelect(application, arguments);

  // This comes after opening and selecting, so a PDF that cannot be read leaves no trace in the
  // output's folder. WholeOutputPath runs first and throws its own, clearer messages.
  RequireWritten(arguments.output, staged.CreateNative(WholeOutputPath(arguments.output)));
  // HasResult compares the file that is offered for viewing with exactly this path, so both must
  // be spelled alike.
  user.SaveTo(FromHostPath(staged.Path()));

  // A command also succeeds when it finds nothing to do.
  if (Failed(application.Export(arguments.format)) || !user.HasResult() || user.WantsToCancel()) {
    // Causes are tried from the most exact to the vaguest: a recorded write error throws here,
    // then come the collected messages, then a general sentence. After a signal the text does not
    // matter, as Convert replaces it.
    RequireWritten(arguments.output, platform::LastWriteError());
    const std::string& told = user.Messages();
    throw Failure::Of(arguments.input, told.empty() ? "the conversion gave no result" : told);
  }
  RequireWritten(arguments.output, staged.Commit());
}

}  // namespace

void Convert(const Arguments& arguments) {
  // It comes before any work, so that a signal during the opening of the PDF cancels in an orderly
  // way too.
  CatchInterrupts();
  try {
    Export(arguments);
  } catch (const Failure&) {
    // After a signal, whatever has failed has failed because of it.
    const int signal = CaughtSignal();
    // Without a signal the same Failure goes on with its code and text. With SIGINT, which is 2,
    // the code becomes 128 + 2 = 130; it has no name in ExitCode, but the enum can hold any int.
    if (signal == 0) throw;
    throw Failure(ExitCode{ExitCodeAfter(signal)}, arguments.input.string() + ": cancelled");
  } catch (const std::bad_alloc&) {
    throw Failure::Of(arguments.input, "there is not enough memory");
  }
}

}  // namespace foliant::standalone
