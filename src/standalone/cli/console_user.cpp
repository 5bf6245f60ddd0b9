/*
 * Gives up when a file cannot be written, and gathers all message texts into the one line that a
 * failed conversion shows as its cause.
 */
#include "standalone/cli/console_user.h"

#include "platform/unicode.h"
#include "standalone/app/number_text.h"

namespace foliant::standalone {

std::optional<std::filesystem::path> ConsoleUser::ChooseAgain(const std::filesystem::path& /*file*/,
                                                              HRESULT /*error*/) {
  ReadMessage({u"The result file cannot be opened for writing."});
  return std::nullopt;
}

void ConsoleUser::ReadMessage(const Message& message) {
  const std::string text = platform::ToUtf8(message.text);
  // Line ends become single spaces and empty lines vanish, across calls too: "A\r\n\r\nB" and then
  // "C" give "A B C".
  for (std::string_view line : Split(text, '\n')) {
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (!line.empty()) messages_.append(messages_.empty() ? "" : " ").append(line);
  }
}

}  // namespace foliant::standalone
