#include "utility/system/text_pieces.h"

#include "platform/clipboard.h"
#include "utility/numeric.h"

namespace foliant {

std::u16string_view GetDottedSegment(std::u16string_view text, int32_t index) {
  for (; index >= 0; --index) {
    const size_t dot = text.find(u'.');
    if (dot == std::u16string_view::npos) return {};
    text.remove_prefix(dot + 1);
  }
  return text.substr(0, text.find(u';'));
}

std::u16string_view GetFirstToken(std::u16string_view text) {
  if (!text.starts_with(u'"')) return text.substr(0, text.find_first_of(u" ,"));
  text.remove_prefix(1);
  return text.substr(0, text.find(u'"'));
}

uint64_t EvenChunkSize(uint64_t total, uint64_t maximum) {
  if (total % maximum == 0) return maximum;
  const uint64_t chunks = total / maximum + 1;
  return Round<uint64_t>(static_cast<double>(total) / static_cast<double>(chunks));
}

bool CopyTextToClipboard(std::u16string_view text) {
  platform::SetClipboardText(text.empty() ? std::nullopt : std::optional(std::u16string(text)));
  return !text.empty();
}

}  // namespace foliant
