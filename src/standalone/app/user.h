#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "host/application.h"

namespace foliant::standalone {

class Dialog;

struct Message {
  std::u16string text;
  std::u16string caption;
  MessageStyle style = MessageStyle::Error;
};

/// What the save dialog opens with.
struct SaveRequest {
  std::u16string filter;
  std::u16string location;
  std::u16string name;
  std::u16string extension;
};

/// Whoever sits in front of the application: the command line, or a test. The application has no
/// windows; what it would show or ask, it tells or asks here.
class User {
 public:
  /// Nothing dismisses the dialog.
  virtual std::optional<std::filesystem::path> ChooseFile(const SaveRequest& request) = 0;
  /// The file to try after `file` could not be written. Nothing gives up.
  virtual std::optional<std::filesystem::path> ChooseAgain(const std::filesystem::path& file,
                                                           HRESULT error) = 0;
  virtual void ReadMessage(const Message& message) = 0;
  /// A dialog that is still open afterwards is cancelled.
  virtual void WorkDialog(Dialog& dialog) = 0;
  /// `done` runs from 0 to 1. Called when it has moved visibly, or the status has changed.
  virtual void WatchProgress(double done, std::u16string_view status) = 0;
  /// Asked for every content item, so it must be quick.
  virtual bool WantsToCancel() = 0;
  /// In place of the program that the desktop would open the file with.
  virtual void ViewFile(const std::filesystem::path& file) = 0;

 protected:
  ~User() = default;
};

}  // namespace foliant::standalone
