#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "standalone/app/user.h"
#include "standalone/cli/interrupts.h"
#include "standalone/cli/progress_bar.h"

namespace foliant::standalone {

/// Answers the application as the command line has said, and keeps what it is told.
class ConsoleUser final : public User {
 public:
  explicit ConsoleUser(bool showProgress) : bar_(showProgress) {}

  /// The answer to the save dialog.
  void SaveTo(const std::filesystem::path& file) { destination_ = file; }
  /// Whether the plug-in has offered the destination as its finished result.
  bool HasResult() const { return hasResult_; }
  /// The message boxes, as one line.
  const std::string& Messages() const { return messages_; }

  std::optional<std::filesystem::path> ChooseFile(const SaveRequest& /*request*/) override {
    return destination_;
  }
  std::optional<std::filesystem::path> ChooseAgain(const std::filesystem::path& file,
                                                   HRESULT error) override;
  void ReadMessage(const Message& message) override;
  void WorkDialog(Dialog& /*dialog*/) override {}
  void WatchProgress(double done, std::u16string_view status) override { bar_.Show(done, status); }
  bool WantsToCancel() override { return CaughtSignal() != 0; }
  void ViewFile(const std::filesystem::path& file) override { hasResult_ = file == destination_; }

 private:
  ProgressBar bar_;
  std::optional<std::filesystem::path> destination_;
  bool hasResult_ = false;
  std::string messages_;
};

}  // namespace foliant::standalone
