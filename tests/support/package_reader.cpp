/*
 * Unpacks an Office file into a map of parts and judges whether its pieces fit together. The
 * constructor reads the whole archive and the tables of content types; lookups then work on those
 * maps, while relationships are parsed anew at each call. Faults runs the checks over the package
 * and its parts and turns the exceptions that they throw into lines of text, so a check simply
 * stops at its first fault.
 */
#include "support/package_reader.h"

#include <set>
#include <stdexcept>

#include "support/temp_folder.h"
#include "support/zip_reader.h"

namespace foliant::test {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kContentTypesName = "[Content_Types].xml";
constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1A\n";

void Require(bool condition, const std::string& fault) {
  if (!condition) throw std::runtime_error(fault);
}

/// The content types that the elements of one kind give, by the attribute `key`.
std::map<std::string, std::string, std::less<>> ReadTypes(const XmlDocument& types,
                                                          const std::string& element,
                                                          const std::string& key) {
  const auto keys = types.Values("/ct:Types/ct:" + element + "/@" + key);
  const auto values = types.Values("/ct:Types/ct:" + element + "/@ContentType");
  std::map<std::string, std::string, std::less<>> table;
  for (size_t i = 0; i < keys.size(); ++i) {
    // Overrides name a part with a leading slash, which the keys of parts_ lack:
    // "/word/document.xml" becomes "word/document.xml".
    const std::string name = keys[i].substr(keys[i].starts_with('/') ? 1 : 0);
    // Here at() throws when fewer types than keys came back, and emplace refuses a name already in
    // the table, so a duplicate is reported instead of being dropped silently.
    Require(table.emplace(name, values.at(i)).second, "two content types for " + name);
  }
  return table;
}

}  // namespace

// The body depends on parts_ being filled first, since Xml looks the content types up in it. A
// package without them, or with two for one name, throws here, before Faults can be asked.
PackageReader::PackageReader(const fs::path& path) : parts_(ReadZip(ReadFile(path))) {
  const XmlDocument types = Xml(kContentTypesName);
  typesByExtension_ = ReadTypes(types, "Default", "Extension");
  typesByName_ = ReadTypes(types, "Override", "PartName");
}

std::vector<std::string> PackageReader::Names(std::string_view prefix) const {
  std::vector<std::string> names;
  for (const auto& [name, content] : parts_) {
    if (name.starts_with(prefix)) names.push_back(name);
  }
  return names;
}

const std::string& PackageReader::Content(std::string_view name) const {
  Require(Has(name), "no part named " + std::string(name));
  return parts_.find(name)->second;
}

std::string PackageReader::ContentType(std::string_view name) const {
  // An entry for the exact name wins over one for its extension. In a name without a dot, rfind
  // gives npos, which wraps to 0 when 1 is added, so the whole name is looked up as an extension.
  if (const auto own = typesByName_.find(name); own != typesByName_.end()) return own->second;
  const auto shared = typesByExtension_.find(name.substr(name.rfind('.') + 1));
  return shared != typesByExtension_.end() ? shared->second : "";
}

std::vector<PackageReader::Relation> PackageReader::Relations(std::string_view source) const {
  const fs::path folder = fs::path(source).parent_path();
  // "word/document.xml" leads to "word/_rels/document.xml.rels", and the empty source to
  // "_rels/.rels".
  const std::string name = folder / "_rels" / (fs::path(source).filename() += ".rels");
  if (!Has(name)) return {};

  const XmlDocument xml = Xml(name);
  const std::string all = "/rel:Relationships/rel:Relationship";
  const auto ids = xml.Values(all + "/@Id");
  const auto types = xml.Values(all + "/@Type");
  const auto targets = xml.Values(all + "/@Target");
  const auto externalIds = xml.Values(all + "[@TargetMode='External']/@Id");
  const std::set<std::string> external(externalIds.begin(), externalIds.end());

  std::vector<Relation> relations;
  for (size_t i = 0; i < ids.size(); ++i) {
    Relation relation{ids[i], types.at(i), targets.at(i), external.contains(ids[i])};
    if (!relation.external) {
      // Targets are relative to the source's folder: from "word/document.xml", "../media/a.png"
      // becomes "media/a.png". A target with a leading slash replaces the folder, and
      // relative_path then drops the slash, so both forms match the keys of parts_.
      relation.target = (folder / relation.target).lexically_normal().relative_path();
    }
    relations.push_back(relation);
  }
  return relations;
}

std::string PackageReader::Target(std::string_view source, std::string_view id) const {
  for (const Relation& relation : Relations(source)) {
    if (relation.id == id) return relation.target;
  }
  throw std::runtime_error(std::string(source) + " has no relationship " + std::string(id));
}

std::vector<std::string> PackageReader::Faults() const {
  std::vector<std::string> faults;
  // Adds at most one line for each check, and lets the next part be checked after a failure.
  const auto record = [&](const std::string& where, const auto& check) {
    try {
      check();
    } catch (const std::exception& fault) {
      faults.push_back(where + ": " + fault.what());
    }
  };

  record("package", [&] {
    Require(!Relations("").empty(), "no relationships");
    CheckRelations("");
  });
  for (const std::string& name : Names()) {
    if (name != kContentTypesName) record(name, [&] { CheckPart(name); });
  }
  for (const auto& [name, type] : typesByName_) {
    if (!Has(name)) faults.push_back(name + ": has a content type but is missing");
  }
  return faults;
}

void PackageReader::CheckPart(const std::string& name) const {
  const std::string type = ContentType(name);
  Require(!type.empty(), "no content type");
  Require(!Content(name).empty(), "empty");
  Require(type != "image/png" || Content(name).starts_with(kPngSignature), "not a PNG");
  CheckRelations(name);
  if (type.ends_with("xml")) CheckRelationIdsUsedBy(name);
}

void PackageReader::CheckRelations(std::string_view source) const {
  std::set<std::string> ids;
  for (const Relation& relation : Relations(source)) {
    Require(ids.insert(relation.id).second, "two relationships " + relation.id);
    // An external target need only be non-empty, as nothing here follows it.
    Require(relation.external ? !relation.target.empty() : Has(relation.target),
            relation.id + " leads to the missing '" + relation.target + "'");
  }
}

void PackageReader::CheckRelationIdsUsedBy(std::string_view source) const {
  std::set<std::string> ids;
  for (const Relation& relation : Relations(source)) ids.insert(relation.id);
  for (const std::string& id : Xml(source).Values("//@r:*")) {
    // An empty id is how DrawingML says that an action has no target.
    Require(id.empty() || ids.contains(id), "no relationship " + id);
  }
}

}  // namespace foliant::test
