#pragma once

// The faces that the system's font configuration chooses for a family, and for the characters
// that its face lacks.

#include <fontconfig/fontconfig.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace foliant::standalone {

using Pattern = std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)>;

/// A file of a face and the index of the face in it; an empty name for none.
using FaceFile = std::pair<std::string, int>;

/// A request for `family` in one style.
Pattern Request(std::string_view family, bool bold, bool italic);

/// The face that `configuration` chooses for `request`, or, where `needed` is not 0, the face
/// that it chooses for drawing that character in the request's family; none without a
/// configuration.
FaceFile Choose(FcConfig* configuration, const FcPattern& request, char32_t needed = 0);

/// What Choose gives for characters in one request, matched once for all the characters that the
/// same faces of the system have: a match weighs each face by whether it has the character and
/// by nothing else of the character, and a match weighs every face of the system.
class CharacterChoices {
 public:
  FaceFile For(FcConfig* configuration, const FcPattern& request, char32_t needed);

 private:
  /// By which faces have the character, a flag for each in the configuration's order.
  std::map<std::vector<bool>, FaceFile> choices_;
};

}  // namespace foliant::standalone
