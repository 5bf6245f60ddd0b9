/*
 * Drives the host in place of a person: a test puts its answers in ScriptedUser, opens a document
 * and exports through TestHost, then reads what the user object noted. The host calls back into
 * that object, so answers must be in place before the call that prompts for them. A failure to
 * open or to store an option becomes an exception, while Export hands back its HRESULT.
 */
#include "support/host/test_host.h"

#include <stdexcept>

#include "host/host_call.h"
#include "platform/unicode.h"

namespace foliant::test {

std::optional<std::filesystem::path> ScriptedUser::ChooseFile(
    const standalone::SaveRequest& request) {
  saveRequests.push_back(request);
  return saveAs;
}

std::optional<std::filesystem::path> ScriptedUser::ChooseAgain(const std::filesystem::path& file,
                                                               HRESULT /*error*/) {
  // Taken before the push, so the number of earlier prompts is the index of this answer: with two
  // retries, the third prompt finds 2 < 2 false and gives up.
  const size_t prompt = unwritable.size();
  unwritable.push_back(file);
  return prompt < retries.size() ? std::optional(retries[prompt]) : std::nullopt;
}

void ScriptedUser::WorkDialog(standalone::Dialog& dialog) {
  if (workDialog) workDialog(dialog);
}

void ScriptedUser::WatchProgress(double done, std::u16string_view status) {
  progress.push_back(done);
  if (statuses.empty() || statuses.back() != status) statuses.emplace_back(status);
}

void TestHost::Open(const TinyPdf& pdf, std::string_view name) {
  Open(pdf.Save(folder.Path(name)));
}

void TestHost::Open(const std::filesystem::path& file) {
  if (const auto problem = app.Open(file))
    throw std::runtime_error(file.string() + ": " + *problem);
}

void TestHost::StoreOptions(Format format, const OptionValues& options) {
  for (const auto& [key, value] : options) {
    standalone::OptionNode& option = app.StoredOptions(format).At(platform::ToUtf16(key));
    if (!option.SetFromText(platform::ToUtf16(value))) {
      // Options set earlier in the loop stay set when this throws.
      throw std::invalid_argument(key + " cannot be " + value);
    }
  }
}

std::filesystem::path TestHost::OutputPath(Format format) const {
  return folder.Path("output").concat(standalone::NamesOf(format).extension);
}

HRESULT TestHost::Export(Format format) {
  // Replaces any answer that the test had put in saveAs.
  user.saveAs = OutputPath(format);
  return app.Export(format);
}

ComPtr<standalone::OptionTree> Params(IOperation& operation) {
  return standalone::OptionTree::Of(AskObject(operation, &IOperation::GetParams).Get());
}

}  // namespace foliant::test
