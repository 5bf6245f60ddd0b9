#include "standalone/cli/conversion.h"

#include "standalone/app/application.h"
#include "standalone/app/staged_file.h"
#include "standalone/cli/console_user.h"
#include "standalone/cli/failure.h"
#include "standalone/cli/option_argument.h"
#include "standalone/cli/selection_argument.h"

namespace foliant::standalone {
namespace {

void StoreOptions(const Application& application, const Arguments& arguments) {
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

}  // namespace

void Convert(const Arguments& arguments) {
  ConsoleUser user(!arguments.quiet);
  Application application(user);
  StoreOptions(application, arguments);
  OpenAndSelect(application, arguments);

  StagedFile staged;
  RequireWritten(arguments.output, staged.Create(arguments.output));
  const ScopedLeftover leftover(staged.Path());
  user.SaveTo(staged.Path());

  // A command also succeeds when it finds nothing to do.
  if (Failed(application.Export(arguments.format)) || !user.HasResult() || user.WantsToCancel()) {
    const std::string& told = user.Messages();
    throw Failure::Of(arguments.input, told.empty() ? "the conversion gave no result" : told);
  }
  RequireWritten(arguments.output, staged.Commit());
}

}  // namespace foliant::standalone
