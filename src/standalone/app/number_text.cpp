#include "standalone/app/number_text.h"

namespace foliant::standalone {

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  for (size_t end = 0; (end = text.find(separator)) != text.npos; text.remove_prefix(end + 1)) {
    pieces.push_back(text.substr(0, end));
  }
  pieces.push_back(text);
  return pieces;
}

std::optional<std::vector<uint32_t>> ParsePageRanges(std::string_view text, uint32_t pageCount) {
  std::vector<uint32_t> pages;
  for (const std::string_view range : Split(text, ',')) {
    const auto ends = ParseNumbers<uint32_t>(range, '-');
    if (!ends || ends->size() > 2) return std::nullopt;

    const uint32_t first = ends->front();
    const uint32_t last = ends->back();
    if (first < 1 || first > last || last > pageCount) return std::nullopt;
    for (uint32_t index = first - 1; index < last; ++index) pages.push_back(index);
  }
  return pages;
}

}  // namespace foliant::standalone
