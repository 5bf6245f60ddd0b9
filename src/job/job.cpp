#include "job/job.h"

namespace foliant {
namespace {

constexpr uint32_t kSuffixesPerLetter = 65000;
constexpr uint32_t kLetters = 26;

}  // namespace

String ObjectId::Suffix() const {
  String suffix;
  for (uint32_t round = id / kSuffixesPerLetter; round > 0; round = (round - 1) / kLetters) {
    suffix.insert(suffix.begin(), static_cast<char>('A' + (round - 1) % kLetters));
  }
  Append(suffix, id % kSuffixesPerLetter);
  return suffix;
}

LinkIndex Job::RegisterLinkUri(std::u16string_view uri) {
  // Pictures are related by their object ids too, so a count of its own would collide with theirs.
  return hyperlinks.Register(uri, [this] { return NextObjectId().Suffix(); });
}

}  // namespace foliant
