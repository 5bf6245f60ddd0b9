#pragma once

#include "platform/apartment.h"

namespace foliant {

/// Initialises COM on this thread. Initialisations of the other kind, up to 255 of them, are undone
/// and made again with this one, so that their owners' CoUninitialize calls still pair up.
HRESULT InitializeComRetry(ApartmentType type);

/// CO_E_NOTINITIALIZED, with ApartmentType::None, on a thread without COM.
HRESULT GetApartmentType(ApartmentType& type);

}  // namespace foliant
