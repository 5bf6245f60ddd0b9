/*
 * Keeps a package's parts with their content types and relationships, and writes the markup that
 * describes them. Parts are added, related and, where unwanted, dropped; WriteTo then requires
 * that the remaining ones are complete before it writes the content types, the relationships of
 * the package itself and those of its parts. The content of the parts is not written here.
 */
#include "package/manifest.h"

#include <algorithm>
#include <utility>

#include "package/part_name.h"
#include "package/xml_list_writer.h"

namespace foliant {
namespace {

constexpr std::string_view kContentTypesName = "[Content_Types].xml";
constexpr std::string_view kContentTypesNamespace =
    "http://schemas.openxmlformats.org/package/2006/content-types";
constexpr std::string_view kRelationshipsNamespace =
    "http://schemas.openxmlformats.org/package/2006/relationships";
constexpr std::string_view kRelationshipsType =
    "application/vnd.openxmlformats-package.relationships+xml";

bool IsDropped(const Part& part) { return part.state == Part::State::Dropped; }

HRESULT WriteRelationships(const Part& source, ZipWriter& archive) {
  if (source.relationships.empty() || IsDropped(source)) return S_OK;

  Deflater content(Compression::Normal);
  XmlListWriter list(content, "Relationships", kRelationshipsNamespace);
  for (const auto& [id, relationship] : source.relationships) {
    const auto& [type, target, uri] = relationship;
    // A relationship without a target part leads outside the package, so its URI is written as it
    // stands.
    if (!target) {
      list.Add("Relationship",
               {{"Id", id}, {"Type", type}, {"Target", uri}, {"TargetMode", "External"}});
    } else if (!IsDropped(*target)) {
      // Reached only for parts that are kept, so no relationship names a part that was dropped.
      const String way = RelativePartName(source.name, target->name);
      list.Add("Relationship", {{"Id", id}, {"Type", type}, {"Target", way}});
    }
  }
  RETURN_IF_FAILED(list.Finish());
  return archive.Add(RelationshipPartName(source.name), content);
}

}  // namespace

// Relationship parts are written straight to the archive and are not in parts_, so they get their
// content type from this default.
Manifest::Manifest() { RegisterExtension("rels", kRelationshipsType); }

void Manifest::RegisterExtension(std::string_view extension, std::string_view contentType) {
  // Registering an extension again replaces its content type.
  typesByExtension_.insert_or_assign(Intern(extension), Intern(contentType));
}

Part* Manifest::Find(std::string_view name) const {
  const auto found = partsByName_.find(name);
  return found == partsByName_.end() ? nullptr : found->second;
}

Part& Manifest::Add(std::string_view name, std::string_view contentType) {
  // The name map and the relationships hold addresses of parts, so parts_ must not move its
  // elements as it grows.
  Part& part = parts_.emplace_back(Part{.name = String(name), .contentType = Intern(contentType)});
  // The name must not be in use: emplace keeps an existing entry, and Find would go on returning
  // the earlier part.
  partsByName_.emplace(part.name, &part);
  return part;
}

void Manifest::Drop(Part& part) {
  part.state = Part::State::Dropped;
  // Only the name is released, for a new part to take. The part itself stays in parts_, because
  // relationships may still point to it and read its state.
  partsByName_.erase(part.name);
}

bool Manifest::Relate(Part* source, std::string_view id, Relationship relationship) {
  relationship.type = Intern(relationship.type);
  // Without a source part, the relationship belongs to the package itself.
  Part& owner = source ? *source : root_;
  // Gives false when the owner already uses this id; the earlier relationship then stays as it
  // was.
  return owner.relationships.try_emplace(String(id), std::move(relationship)).second;
}

HRESULT Manifest::WriteTo(ZipWriter& archive) const {
  const auto isSettled = [&](const Part& part) { return IsDropped(part) || IsComplete(part); };
  // Checked before anything is added to the archive: one part that is still open, or has no
  // content type, refuses the whole manifest.
  if (!std::ranges::all_of(parts_, isSettled)) return E_UNEXPECTED;

  RETURN_IF_FAILED(WriteContentTypes(archive));
  RETURN_IF_FAILED(WriteRelationships(root_, archive));
  for (const Part& part : parts_) RETURN_IF_FAILED(WriteRelationships(part, archive));
  return S_OK;
}

std::string_view Manifest::Intern(std::string_view text) {
  const auto found = texts_.find(text);
  // The result is a view of the stored text, so texts_ must keep its elements in place when it
  // grows.
  return found != texts_.end() ? *found : *texts_.emplace(text).first;
}

bool Manifest::IsComplete(const Part& part) const {
  // A part may rely on its extension: a closed "a.png" without a type of its own is complete once
  // "png" is registered.
  return part.state == Part::State::Closed &&
         (!part.contentType.empty() || typesByExtension_.contains(PartExtension(part.name)));
}

HRESULT Manifest::WriteContentTypes(ZipWriter& archive) const {
  Deflater content(Compression::Normal);
  XmlListWriter list(content, "Types", kContentTypesNamespace);
  for (const auto& [extension, type] : typesByExtension_) {
    list.Add("Default", {{"Extension", extension}, {"ContentType", type}});
  }
  for (const Part& part : parts_) {
    // A part without its own type is covered by the default of its extension, which IsComplete has
    // made sure of.
    if (IsDropped(part) || part.contentType.empty()) continue;
    // Names are stored without the leading slash that is added here: "a/b.xml" is listed as
    // "/a/b.xml".
    list.Add("Override", {{"PartName", "/" + part.name}, {"ContentType", part.contentType}});
  }
  RETURN_IF_FAILED(list.Finish());
  return archive.Add(kContentTypesName, content);
}

}  // namespace foliant
