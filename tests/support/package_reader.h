#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "support/xml_document.h"

namespace foliant::test {

/// Reads a DOCX, PPTX or XLSX file with code that shares nothing with the writer. Part names have
/// no leading slash. A broken archive, or asking for what is missing, throws.
class PackageReader {
 public:
  struct Relation {
    std::string id;
    std::string type;
    std::string target;  ///< A part's full name, or the URI when `external`.
    bool external = false;
  };

  explicit PackageReader(const std::filesystem::path& path);

  bool Has(std::string_view name) const { return parts_.contains(name); }
  /// Sorted.
  std::vector<std::string> Names(std::string_view prefix = {}) const;
  const std::string& Content(std::string_view name) const;
  XmlDocument Xml(std::string_view name) const { return XmlDocument(Content(name)); }
  /// Empty when the part has none.
  std::string ContentType(std::string_view name) const;

  /// An empty `source` stands for the package.
  std::vector<Relation> Relations(std::string_view source) const;
  std::string Target(std::string_view source, std::string_view id) const;

  /// What would make a reader refuse the package, one line each: a part that is empty, malformed
  /// or without a content type, a relationship or relationship id that leads nowhere, a false PNG.
  /// Use as `EXPECT_THAT(package.Faults(), IsEmpty())`.
  std::vector<std::string> Faults() const;

 private:
  void CheckPart(const std::string& name) const;
  void CheckRelations(std::string_view source) const;
  void CheckRelationIdsUsedBy(std::string_view source) const;

  std::map<std::string, std::string, std::less<>> parts_;
  std::map<std::string, std::string, std::less<>> typesByExtension_;
  std::map<std::string, std::string, std::less<>> typesByName_;
};

}  // namespace foliant::test
