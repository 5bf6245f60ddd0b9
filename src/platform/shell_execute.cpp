/*
 * Serves requests to open a file or URL or to start a program. ShellExecuteW hands the request to
 * the latest registered handler, or else to Execute, which starts the desktop's opener or the
 * named program. StartProgram forks twice and reads a pipe to learn whether the program could be
 * executed. The list of handlers is shared by all threads and guarded by handlersLock.
 */
#include "platform/shell_execute.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <mutex>

#include "platform/file_types.h"
#include "platform/native_path.h"
#include "platform/system_error.h"
#include "platform/unicode.h"
#include "platform/url.h"

namespace foliant::platform {
namespace {

std::mutex handlersLock;
std::vector<const ShellHandler*> handlers;

/// Runs in a child. The program becomes a grandchild, which nobody has to wait for; why it could
/// not start is written to `report`.
[[noreturn]] void StartDetached(char* const* arguments, int report) {
  const pid_t grandchild = fork();
  // _exit skips the exit handlers and the buffered output copied from the parent process.
  if (grandchild > 0) _exit(0);
  if (grandchild == 0) {
    setsid();
    execvp(arguments[0], arguments);
  }
  // Reached only when the second fork or execvp has failed.
  const int error = errno;
  _exit(write(report, &error, sizeof error) > 0 ? 0 : 1);
}

HRESULT StartProgram(std::vector<std::string> words) {
  // The extra element stays null and ends the list for execvp. All of it is built before the fork,
  // since the child of a threaded process must not rely on the heap.
  std::vector<char*> arguments(words.size() + 1);
  for (size_t i = 0; i < words.size(); ++i) arguments[i] = words[i].data();

  std::array<int, 2> report{};
  if (pipe2(report.data(), O_CLOEXEC) != 0) return LastErrorResult();
  const pid_t child = fork();
  if (child == 0) StartDetached(arguments.data(), report[1]);
  // Kept at once, because close may change errno.
  int error = child < 0 ? errno : 0;
  // With this end still open the pipe would keep a writer, and the read below would never see its
  // end.
  close(report[1]);
  if (child > 0) {
    // A start that succeeds closes the pipe with nothing in it.
    TEMP_FAILURE_RETRY(read(report[0], &error, sizeof error));
    TEMP_FAILURE_RETRY(waitpid(child, nullptr, 0));
  }
  close(report[0]);
  return error == 0 ? S_OK : ToResult(ErrorFromErrno(error));
}

HRESULT OpenOnDesktop(const std::u16string& file) {
  const std::string opener = ToSystemName(kDesktopOpener);
  if (PathIsURL(file)) return StartProgram({opener, ToSystemName(file)});
  const std::string path = NativePath(file);
  if (access(path.c_str(), F_OK) != 0) return LastErrorResult();
  // The dot keeps a name that begins with a hyphen from being taken for an option.
  return StartProgram({opener, path.starts_with('/') ? path : "./" + path});
}

HRESULT Execute(const ShellRequest& request) {
  if (request.verb != u"open" && request.verb != u"explore") return E_INVALIDARG;
  if (request.arguments.empty()) {
    RETURN_IF_FAILED(OpenOnDesktop(request.file));
    return request.selection.empty() ? S_OK : S_FALSE;
  }
  std::vector<std::string> words{NativePath(request.file)};
  for (const std::u16string& argument : request.arguments) words.push_back(ToSystemName(argument));
  return StartProgram(std::move(words));
}

ShellHandler CurrentHandler() {
  const std::scoped_lock lock(handlersLock);
  // Gives a copy, so the lock is free while the handler runs, and the handler may itself call
  // ShellExecuteW or register another.
  return handlers.empty() ? Execute : *handlers.back();
}

}  // namespace

HRESULT ShellExecuteW(const ShellRequest& request) { return CurrentHandler()(request); }

ScopedShellHandler::ScopedShellHandler(ShellHandler handler) : handler_(std::move(handler)) {
  const std::scoped_lock lock(handlersLock);
  handlers.push_back(&handler_);
}

ScopedShellHandler::~ScopedShellHandler() {
  const std::scoped_lock lock(handlersLock);
  // Removes this entry wherever it stands, so scopes may end in any order.
  std::erase(handlers, &handler_);
}

}  // namespace foliant::platform
