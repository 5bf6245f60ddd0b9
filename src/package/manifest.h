#pragma once

#include <string_view>

#include "package/zip_writer.h"
#include "utility/memory/containers.h"

namespace foliant {

struct Part;

struct Relationship {
  std::string_view type;
  const Part* target = nullptr;  ///< Null when `uri` is the target.
  String uri;
};

/// All that stays in memory of a part once it is closed.
struct Part {
  enum class State { Created, Open, Closed, Dropped };

  String name;
  std::string_view contentType;  ///< Empty when that of the extension applies.
  State state = State::Created;
  Map<String, Relationship> relationships;  ///< By id.
};

/// What a package says about its parts: names, content types and relationships.
class Manifest {
 public:
  Manifest();

  void RegisterExtension(std::string_view extension, std::string_view contentType);

  Part* Find(std::string_view name) const;
  /// The name must be free.
  Part& Add(std::string_view name, std::string_view contentType);
  void Drop(Part& part);

  /// A null `source` is the package itself. False when the id is taken.
  bool Relate(Part* source, std::string_view id, Relationship relationship);

  /// Adds the content types and the relationship parts to the archive. Fails when a part is not
  /// closed or has no content type.
  HRESULT WriteTo(ZipWriter& archive) const;

 private:
  /// The one copy of a text that thousands of parts may share.
  std::string_view Intern(std::string_view text);
  bool IsComplete(const Part& part) const;
  HRESULT WriteContentTypes(ZipWriter& archive) const;

  Part root_;
  Deque<Part> parts_;
  HashMap<std::string_view, Part*> partsByName_;
  Map<std::string_view, std::string_view> typesByExtension_;
  Set<String> texts_;
};

}  // namespace foliant
