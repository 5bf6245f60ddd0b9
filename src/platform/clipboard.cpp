/*
 * Keeps one text behind a mutex; readers get a copy made under the lock, so a later change does
 * not touch it.
 */
#include "platform/clipboard.h"

#include <mutex>

namespace foliant::platform {
namespace {

std::mutex contentLock;
std::optional<std::u16string> content;

}  // namespace

void SetClipboardText(std::optional<std::u16string> text) {
  const std::scoped_lock lock(contentLock);
  content = std::move(text);
}

std::optional<std::u16string> GetClipboardText() {
  const std::scoped_lock lock(contentLock);
  return content;
}

}  // namespace foliant::platform
