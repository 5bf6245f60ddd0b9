#pragma once

// The real host with the real module, for a test to work as a user would.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "standalone/app/application.h"
#include "standalone/app/dialog.h"
#include "support/host/convert.h"
#include "support/temp_folder.h"

namespace foliant::test {

/// Answers as its first fields say, and notes in the others what it has seen.
struct ScriptedUser final : standalone::User {
  /// For the save dialog; nothing dismisses it.
  std::optional<std::filesystem::path> saveAs;
  /// For each prompt after a file could not be written; when none is left, it gives up.
  std::vector<std::filesystem::path> retries;
  /// A dialog that this leaves open is cancelled.
  std::function<void(standalone::Dialog&)> workDialog;
  /// The poll, counted from 1, from which on the user wants to cancel; 0 for never.
  uint64_t cancelAtPoll = 0;

  std::vector<standalone::SaveRequest> saveRequests;
  std::vector<std::filesystem::path> unwritable;
  std::vector<standalone::Message> messages;
  std::vector<std::u16string> statuses;  ///< Each time the text changed.
  std::vector<double> progress;
  std::vector<std::filesystem::path> viewed;
  uint64_t polls = 0;

  std::optional<std::filesystem::path> ChooseFile(const standalone::SaveRequest& request) override;
  std::optional<std::filesystem::path> ChooseAgain(const std::filesystem::path& file,
                                                   HRESULT error) override;
  void ReadMessage(const standalone::Message& message) override { messages.push_back(message); }
  void WorkDialog(standalone::Dialog& dialog) override;
  void WatchProgress(double done, std::u16string_view status) override;
  bool WantsToCancel() override { return ++polls >= cancelAtPoll && cancelAtPoll != 0; }
  void ViewFile(const std::filesystem::path& file) override { viewed.push_back(file); }
};

/// While this lives, the host counts the calls that it serves, and fails one of them.
class HostFault {
 public:
  /// `failing` counts from 1; with 0 no call fails.
  explicit HostFault(uint64_t failing, HRESULT failure = E_FAIL)
      : hook_([this, failing, failure] { return ++calls_ == failing ? failure : S_OK; }) {}

  uint64_t Calls() const { return calls_; }

 private:
  uint64_t calls_ = 0;
  standalone::ScopedCallHook hook_;
};

/// Only one may exist at a time. Declare it before whatever holds an object of the plug-in.
struct TestHost {
  TestHost() = default;
  explicit TestHost(const TinyPdf& pdf) { Open(pdf); }

  /// Saves the PDF in the folder and opens it. These two throw when it cannot be opened.
  void Open(const TinyPdf& pdf, std::string_view name = "input.pdf");
  void Open(const std::filesystem::path& file);
  /// Stores them in the format's converter entry. Throws for an unknown key or value.
  void StoreOptions(Format format, const OptionValues& options);
  /// "output.docx", "output.pptx" or "output.xlsx" in the folder.
  std::filesystem::path OutputPath(Format format) const;
  /// Executes the export command, and answers its save dialog with OutputPath.
  HRESULT Export(Format format);

  TempFolder folder;
  ScriptedUser user;
  standalone::Application app{user};
};

/// The parameters of an operation: `Params(*operation)->At(u"Input").SetObjects({document})`.
ComPtr<standalone::OptionTree> Params(IOperation& operation);

}  // namespace foliant::test
