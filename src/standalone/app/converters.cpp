/*
 * Keeps the registered converters in a list searched by id, and pairs each with an option tree
 * that is made on the first request and handed out again on later ones.
 */
#include "standalone/app/converters.h"

#include <algorithm>

namespace foliant::standalone {

HRESULT Converters::Add(IConverter* converter) {
  if (!converter) return E_INVALIDARG;
  Bstr id;
  RETURN_IF_FAILED(converter->GetId(id.Put()));
  // Ids stay unique, so a lookup can stop at the first match; a second converter with the same id
  // is refused.
  if (FindEntry(id.View())) return E_INVALIDARG;
  entries_.push_back({std::u16string(id.View()), converter});
  return S_OK;
}

std::vector<std::u16string> Converters::Ids() const {
  std::vector<std::u16string> ids;
  for (const Entry& entry : entries_) ids.push_back(entry.id);
  return ids;
}

Converters::Entry* Converters::FindEntry(std::u16string_view id) {
  const auto found = std::ranges::find(entries_, id, &Entry::id);
  return found == entries_.end() ? nullptr : &*found;
}

IConverter* Converters::Find(std::u16string_view id) {
  const Entry* entry = FindEntry(id);
  return entry ? entry->converter.Get() : nullptr;
}

HRESULT Converters::GetOptions(IHostApp& caller, std::u16string_view id,
                               ComPtr<OptionTree>& options) {
  Entry* entry = FindEntry(id);
  if (!entry) return E_INVALIDARG;
  if (!entry->options) {
    ComPtr<IOptionTree> defaults;
    RETURN_IF_FAILED(entry->converter->CreateDefaultOptions(&caller, defaults.Put()));
    entry->options = OptionTree::Of(defaults.Get());
  }
  // The caller shares the stored tree instead of getting a copy, so its changes are there for the
  // next caller.
  options = entry->options;
  return options ? S_OK : E_UNEXPECTED;
}

}  // namespace foliant::standalone
