#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace foliant::standalone {

/// A signal that cancels adds its own: see ExitCodeAfter.
enum class ExitCode { Success = 0, Failed = 1, WrongCall = 2 };

/// Ends the command. Its text is the one line that the user reads.
class Failure : public std::runtime_error {
 public:
  Failure(ExitCode code, const std::string& text) : std::runtime_error(text), code_(code) {}

  static Failure WrongCall(const std::string& text) { return {ExitCode::WrongCall, text}; }
  static Failure Of(const std::filesystem::path& file, const std::string& cause) {
    return {ExitCode::Failed, file.string() + ": " + cause};
  }

  ExitCode Code() const { return code_; }

 private:
  ExitCode code_;
};

}  // namespace foliant::standalone
