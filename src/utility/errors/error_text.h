#pragma once

// Result codes in words. "W" gives UTF-16 and "A" the ANSI code page.

#include <span>
#include <string_view>

#include "utility/errors/error_code.h"
#include "utility/text/strings.h"

namespace foliant {

/// One line for the user, such as "Error [IO subsystem]: Invalid access mode.". Always true: when
/// memory is short, `out` holds the parts that fitted.
bool DescribeError(ErrorCode code, WideString& out, bool messageOnly = false);
bool DescribeErrorA(ErrorCode code, NarrowString& out, bool messageOnly = false);
bool GetErrorDescriptionW(ErrorCode code, WideString& out, bool messageOnly);
bool GetErrorDescriptionA(ErrorCode code, NarrowString& out, bool messageOnly);

enum class ErrorTextKind { Severity, SubsystemName, Message };

/// False when there is no such text, or no memory.
bool GetErrorTextStringW(ErrorCode code, ErrorTextKind kind, WideString& out);
bool GetErrorTextStringA(ErrorCode code, ErrorTextKind kind, NarrowString& out);

// The following copy what fits into `buffer`, with a NUL, and give the length of the whole text:
// 0 when there is none. An empty buffer only measures.

size_t CopyTextOutW(std::span<char16_t> buffer, std::string_view text);
size_t CopyTextOutA(std::span<char> buffer, std::string_view text);

size_t GetErrorTextW(ErrorCode code, ErrorTextKind kind, std::span<char16_t> buffer);
size_t GetErrorTextA(ErrorCode code, ErrorTextKind kind, std::span<char> buffer);
size_t GetErrorMessageW(ErrorCode code, std::span<char16_t> buffer);
size_t GetErrorMessageA(ErrorCode code, std::span<char> buffer);
size_t GetErrorSubsystemNameW(ErrorCode code, std::span<char16_t> buffer);
size_t GetErrorSubsystemNameA(ErrorCode code, std::span<char> buffer);

/// A message of the system, or of a loaded `module` where one is named. When it does not exist in
/// `language`, any language will do.
size_t FormatSystemMessageW(uint32_t id, std::span<char16_t> buffer, std::string_view module,
                            uint32_t language);
size_t FormatSystemMessageA(uint32_t id, std::span<char> buffer, std::string_view module,
                            uint32_t language);

}  // namespace foliant
