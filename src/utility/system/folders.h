#pragma once

// Finding, making and deleting folders. An empty path in a result means that there is none.

#include <optional>
#include <string_view>

#include "platform/locations.h"
#include "platform/result.h"
#include "utility/memory/containers.h"

namespace foliant {

uint32_t GetTokenIntegrityLevel(platform::AccessToken token);
bool IsLowIntegrityProcess();

/// Ends with a backslash. The folder is neither made nor tested.
U16String GetUserTempFolder();
/// The temporary folder of a process of low, or of any higher, integrity.
U16String GetTempFolderFor(bool lowIntegrity);

/// Without a trailing separator.
U16String GetKnownFolderPath(platform::KnownFolder folder,
                             platform::AccessToken token = platform::GetCurrentToken());
/// A module is named by any address in it; null stands for the executable.
U16String GetModulePath(const void* module = nullptr);
/// Ends with a separator.
U16String GetModuleFolder(const void* module = nullptr);
/// Ends with a backslash.
U16String GetCurrentFolder();

/// Makes the folder and those that lead to it. A failure leaves the ones made so far.
HRESULT CreateFolderPath(std::u16string_view path);
/// Goes on past entries that cannot be deleted, and removes a link without entering it. False
/// when the folder itself was to go and is still there.
bool DeleteFolderTree(std::u16string_view path, bool keepRoot = false);

struct UniqueFileName {
  U16String path;
  /// Without folder and extension.
  U16String name;
};

/// A name that is free now; no file is made. `folder` must end with a separator.
std::optional<UniqueFileName> MakeUniqueFileName(std::u16string_view folder,
                                                 std::u16string_view prefix,
                                                 std::u16string_view extension);

}  // namespace foliant
