#include "utility/system/version.h"

#include <algorithm>
#include <charconv>

#include "utility/system/folders.h"
#include "utility/text/format.h"
#include "utility/text/utf.h"

namespace foliant {
namespace {

constexpr std::u16string_view kProductName = u"Foliant";

Translation FirstTranslation(const platform::VersionInfo& info) {
  const String entries = ToUtf8(info.Query(u"\\VarFileInfo\\Translation").value_or(u""));
  uint32_t pair = 0;
  const auto read = std::from_chars(entries.data(), entries.data() + entries.size(), pair, 16);
  if (read.ec != std::errc()) return {};
  return {static_cast<uint16_t>(pair >> 16), static_cast<uint16_t>(pair)};
}

uint64_t Pack(const VersionNumbers& numbers) {
  uint64_t packed = 0;
  for (const uint32_t number : numbers) packed = packed << 16 | (number & 0xFFFF);
  return packed;
}

template <typename To, typename From>
FileVersion<To> WithVersion(FileVersion<From> file, To version) {
  return {version, std::move(file.specialBuild), std::move(file.description)};
}

}  // namespace

U16String QueryVersionString(const platform::VersionInfo& info, std::u16string_view name,
                             Translation translation) {
  for (const Translation& tried : {translation, Translation()}) {
    const auto value =
        info.Query(Format(u"\\StringFileInfo\\%04x%04x\\%s", tried.language, tried.codePage, name));
    if (value) return U16String(*value);
  }
  return {};
}

std::optional<FileVersion<U16String>> GetFileVersionStrings(std::u16string_view path) {
  const auto info = platform::VersionInfo::FromFile(path);
  if (!info) return std::nullopt;
  const Translation translation = FirstTranslation(*info);
  U16String version = QueryVersionString(*info, u"FileVersion", translation);
  if (version.empty()) return std::nullopt;
  std::erase(version, u' ');
  std::ranges::replace(version, u',', u'.');
  return {{std::move(version), QueryVersionString(*info, u"SpecialBuild", translation),
           QueryVersionString(*info, u"FileDescription", translation)}};
}

std::optional<FileVersion<VersionNumbers>> GetFileVersionNumbers(std::u16string_view path) {
  auto file = GetFileVersionStrings(path);
  if (!file) return std::nullopt;
  const VersionNumbers numbers = ParseVersionNumbers(file->version);
  if (numbers[0] == 0) return std::nullopt;
  return WithVersion(std::move(*file), numbers);
}

std::optional<FileVersion<uint64_t>> GetFileVersionValue(std::u16string_view path) {
  auto file = GetFileVersionNumbers(path);
  if (!file) return std::nullopt;
  const uint64_t packed = Pack(file->version);
  return WithVersion(std::move(*file), packed);
}

std::optional<FileVersion<U16String>> GetModuleVersionStrings(const void* module) {
  return GetFileVersionStrings(GetModulePath(module));
}

std::optional<FileVersion<VersionNumbers>> GetModuleVersionNumbers(const void* module) {
  return GetFileVersionNumbers(GetModulePath(module));
}

std::optional<FileVersion<uint64_t>> GetModuleVersionValue(const void* module) {
  return GetFileVersionValue(GetModulePath(module));
}

VersionNumbers ParseVersionNumbers(std::u16string_view text) {
  VersionNumbers numbers{};
  for (uint32_t& stored : numbers) {
    uint64_t number = 0;
    for (; !text.empty() && text[0] != u'.'; text.remove_prefix(1)) {
      if (text[0] < u'0' || text[0] > u'9') return numbers;
      number = number * 10 + (text[0] - u'0');
      if (number > UINT32_MAX) return numbers;
    }
    stored = static_cast<uint32_t>(number);
    if (!text.empty()) text.remove_prefix(1);
  }
  return numbers;
}

U16String FormatVersionWord(uint32_t value) {
  return value > 0xFFFF ? Format(u"%d.%d", value >> 16, value & 0xFFFF) : U16String();
}

U16String GetProductVersionText(const void* module) {
  const auto file = GetModuleVersionStrings(module);
  const auto [major, minor, build, revision] = ParseVersionNumbers(file ? file->version : u"");
  return Format(u"%s %u.%u.%u.%u", kProductName, major, minor, build, revision);
}

}  // namespace foliant
