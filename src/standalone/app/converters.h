#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/converter.h"
#include "standalone/app/option_tree.h"

namespace foliant::standalone {

/// The converters that the plug-in has registered, each with the options that are stored for it.
/// They are stored for as long as the application runs.
class Converters {
 public:
  HRESULT Add(IConverter* converter);
  void Drop() { entries_.clear(); }

  /// In the order of their registration.
  std::vector<std::u16string> Ids() const;
  /// Null when there is no such converter.
  IConverter* Find(std::u16string_view id);
  /// They start as the converter's defaults.
  HRESULT GetOptions(IHostApp& caller, std::u16string_view id, ComPtr<OptionTree>& options);

 private:
  struct Entry {
    std::u16string id;
    ComPtr<IConverter> converter;
    ComPtr<OptionTree> options;
  };

  Entry* FindEntry(std::u16string_view id);

  std::vector<Entry> entries_;
};

}  // namespace foliant::standalone
