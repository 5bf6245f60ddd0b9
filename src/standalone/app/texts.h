#pragma once

#include <map>
#include <string>
#include <string_view>

namespace foliant::standalone {

/// The texts that the user reads, by key: the host's own and those of the plug-in's table.
class Texts {
 public:
  Texts();

  /// Takes in the XML of a localization table. False when it is none.
  bool Add(std::string_view table);

  /// Empty for a key that has no text.
  std::u16string_view Find(std::u16string_view key) const;
  /// A text of a dialog layout: "$$$." and a key, or else the text itself.
  std::u16string_view Resolve(std::u16string_view reference) const;

 private:
  std::map<std::u16string, std::u16string, std::less<>> texts_;
};

}  // namespace foliant::standalone
