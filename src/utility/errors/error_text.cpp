#include "utility/errors/error_text.h"

#include <algorithm>

#include "utility/errors/error_registry.h"
#include "utility/text/utf.h"

namespace foliant {
namespace {

using platform::SystemError;

constexpr std::string_view kSeverityNames[] = {"Success", "Warning", "Error", "Failure"};
constexpr std::string_view kSystemName = "System";

struct MessageSource {
  std::string_view module;
  std::string_view name;
};

constexpr MessageSource kMessageSources[] = {
    {"", kSystemName}, {"wininet.dll", "WinINet"}, {"quartz.dll", "DirectShow"}};

struct SystemMessage {
  std::string_view text;
  std::string_view sourceName = kSystemName;
};

bool IsLanguageError(SystemError error) {
  constexpr SystemError kFirstLanguagePackError{15100};
  constexpr SystemError kLastLanguagePackError{15199};
  return error == SystemError::ResourceLanguageNotFound ||
         (error >= kFirstLanguagePackError && error <= kLastLanguagePackError);
}

std::string_view SystemText(uint32_t id, std::string_view module, uint32_t language) {
  std::string_view text;
  if (IsLanguageError(platform::FindSystemMessage(id, module, language, text))) {
    platform::FindSystemMessage(id, module, 0, text);
  }
  return text;
}

bool IsOfOperatingSystem(ErrorCode code) {
  return code.Subsystem() == error_subsystem::kOperatingSystem;
}

SystemMessage AskSystem(ErrorCode code) {
  const uint32_t id = IsOfOperatingSystem(code) ? code.Message() : code.Bits();
  for (const MessageSource& source : kMessageSources) {
    const auto text = SystemText(id, source.module, ErrorRegistry::Instance().language);
    if (!text.empty()) return {text, source.name};
  }
  return {};
}

std::string_view SubsystemNameOf(ErrorCode code) {
  if (code.IsRegistered()) {
    const auto name = TextView(ErrorRegistry::Instance().FindName(code.Subsystem()));
    if (!name.empty()) return name;
  }
  return AskSystem(code).sourceName;
}

std::string_view MessageOf(ErrorCode code) {
  if (code.IsRegistered() && !IsOfOperatingSystem(code)) {
    const char* text = ErrorRegistry::Instance().FindMessage(code.Subsystem(), code.Message());
    if (text) return text;
  }
  return AskSystem(code).text;
}

std::string_view TextOf(ErrorCode code, ErrorTextKind kind) {
  switch (kind) {
    case ErrorTextKind::Severity: return kSeverityNames[static_cast<size_t>(code.Severity())];
    case ErrorTextKind::SubsystemName: return SubsystemNameOf(code);
    case ErrorTextKind::Message: return MessageOf(code);
  }
  return {};
}

bool Append(NarrowString& out, std::string_view text) { return out.Append(text); }

bool Append(WideString& out, std::string_view text) {
  const size_t start = out.Length();
  return out.SetLength(start + AnsiToWideLength(text)) &&
         AnsiToWide(text, out.Units().subspan(start));
}

template <typename Text>
bool FetchText(ErrorCode code, ErrorTextKind kind, Text& out) {
  return out.SetLength(0) && Append(out, TextOf(code, kind)) && !out.IsEmpty();
}

template <typename Text>
bool AppendPrefix(ErrorCode code, Text& out) {
  return Append(out, TextOf(code, ErrorTextKind::Severity)) && Append(out, " [") &&
         Append(out, SubsystemNameOf(code)) && Append(out, "]: ");
}

template <typename Text>
bool AppendMessage(ErrorCode code, Text& out) {
  const std::string_view message = MessageOf(code);
  if (!message.empty()) return Append(out, message) && out.EndWithPeriod();
  NarrowString unknown;
  return unknown.Format(code.IsFailure() ? "Unknown error: 0x%08X." : "Unknown code: 0x%08X.",
                        code.Bits()) &&
         Append(out, unknown);
}

template <typename Text>
bool Describe(ErrorCode code, Text& out, bool messageOnly) {
  out.SetLength(0);
  if (code.Bits() == 0) {
    Append(out, TextOf(code, ErrorTextKind::Severity));
  } else if (messageOnly || AppendPrefix(code, out)) {
    AppendMessage(code, out);
  }
  return true;
}

}  // namespace

bool DescribeError(ErrorCode code, WideString& out, bool messageOnly) {
  return GetErrorDescriptionW(code, out, messageOnly);
}

bool DescribeErrorA(ErrorCode code, NarrowString& out, bool messageOnly) {
  return GetErrorDescriptionA(code, out, messageOnly);
}

bool GetErrorDescriptionW(ErrorCode code, WideString& out, bool messageOnly) {
  return Describe(code, out, messageOnly);
}

bool GetErrorDescriptionA(ErrorCode code, NarrowString& out, bool messageOnly) {
  return Describe(code, out, messageOnly);
}

bool GetErrorTextStringW(ErrorCode code, ErrorTextKind kind, WideString& out) {
  return FetchText(code, kind, out);
}

bool GetErrorTextStringA(ErrorCode code, ErrorTextKind kind, NarrowString& out) {
  return FetchText(code, kind, out);
}

size_t CopyTextOutW(std::span<char16_t> buffer, std::string_view text) {
  const size_t length = AnsiToWideLength(text);
  if (buffer.empty()) return length;
  const size_t copied = std::min(length, buffer.size() - 1);
  std::ranges::fill(buffer.first(copied + 1), 0);
  AnsiToWide(text, buffer.first(copied));
  return length;
}

size_t CopyTextOutA(std::span<char> buffer, std::string_view text) {
  if (!buffer.empty()) buffer[text.copy(buffer.data(), buffer.size() - 1)] = 0;
  return text.size();
}

size_t GetErrorTextW(ErrorCode code, ErrorTextKind kind, std::span<char16_t> buffer) {
  return CopyTextOutW(buffer, TextOf(code, kind));
}

size_t GetErrorTextA(ErrorCode code, ErrorTextKind kind, std::span<char> buffer) {
  return CopyTextOutA(buffer, TextOf(code, kind));
}

size_t GetErrorMessageW(ErrorCode code, std::span<char16_t> buffer) {
  return CopyTextOutW(buffer, MessageOf(code));
}

size_t GetErrorMessageA(ErrorCode code, std::span<char> buffer) {
  return CopyTextOutA(buffer, MessageOf(code));
}

size_t GetErrorSubsystemNameW(ErrorCode code, std::span<char16_t> buffer) {
  return CopyTextOutW(buffer, SubsystemNameOf(code));
}

size_t GetErrorSubsystemNameA(ErrorCode code, std::span<char> buffer) {
  return CopyTextOutA(buffer, SubsystemNameOf(code));
}

size_t FormatSystemMessageW(uint32_t id, std::span<char16_t> buffer, std::string_view module,
                            uint32_t language) {
  return CopyTextOutW(buffer, SystemText(id, module, language));
}

size_t FormatSystemMessageA(uint32_t id, std::span<char> buffer, std::string_view module,
                            uint32_t language) {
  return CopyTextOutA(buffer, SystemText(id, module, language));
}

}  // namespace foliant
