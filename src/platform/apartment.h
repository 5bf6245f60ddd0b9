#pragma once

// Each thread counts its COM initialisations, which must all be of one kind.

#include <cstdint>

#include "platform/result.h"

namespace foliant {

inline constexpr HRESULT RPC_E_CHANGED_MODE = MakeResult(0x80010106);
inline constexpr HRESULT CO_E_NOTINITIALIZED = MakeResult(0x800401F0);

enum class ApartmentType : int32_t { None = -1, SingleThreaded = 0, MultiThreaded = 1 };

namespace platform {

/// S_FALSE when the thread is of that kind already, RPC_E_CHANGED_MODE when it is of the other.
HRESULT CoInitializeEx(ApartmentType type);
void CoUninitialize();
ApartmentType GetCurrentApartmentType();

}  // namespace platform
}  // namespace foliant
