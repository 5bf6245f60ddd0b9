#include "utility/system/com_setup.h"

namespace foliant {
namespace {

constexpr int kMaxRetries = 255;

}  // namespace

HRESULT InitializeComRetry(ApartmentType type) {
  const ApartmentType earlier = platform::GetCurrentApartmentType();
  HRESULT result = platform::CoInitializeEx(type);
  int undone = 0;
  for (; result == RPC_E_CHANGED_MODE && undone < kMaxRetries; ++undone) {
    platform::CoUninitialize();
    result = platform::CoInitializeEx(type);
  }
  for (; undone > 0; --undone) platform::CoInitializeEx(Succeeded(result) ? type : earlier);
  return result;
}

HRESULT GetApartmentType(ApartmentType& type) {
  type = platform::GetCurrentApartmentType();
  return type == ApartmentType::None ? CO_E_NOTINITIALIZED : S_OK;
}

}  // namespace foliant
