/*
 * Keeps a count of nested initialisations and their kind for each thread; the kind is fixed until
 * the count is back at zero.
 */
#include "platform/apartment.h"

namespace foliant::platform {
namespace {

thread_local ApartmentType threadType = ApartmentType::None;
thread_local uint32_t initializations = 0;

}  // namespace

HRESULT CoInitializeEx(ApartmentType type) {
  if (type == ApartmentType::None) return E_INVALIDARG;
  // A refused call is not counted, so it must not be paired with CoUninitialize.
  if (initializations > 0 && type != threadType) return RPC_E_CHANGED_MODE;
  threadType = type;
  return ++initializations == 1 ? S_OK : S_FALSE;
}

void CoUninitialize() {
  if (initializations > 0 && --initializations == 0) threadType = ApartmentType::None;
}

ApartmentType GetCurrentApartmentType() { return threadType; }

}  // namespace foliant::platform
