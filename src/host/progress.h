#pragma once

#include "host/interface.h"

namespace foliant {

/// The user cancelled through the progress object.
inline constexpr HRESULT kProgressCancelled = MakeResult(0x821A04C7);

/// Shows how far a run is, and is the user's only way to stop it.
struct IProgress : IUnknown {
  static constexpr GUID kIid = MakeGuid("E663B47E-D10C-4690-B1EE-1BDB10C73EBE");

  UNUSED_SLOTS(3, 1);
  virtual HRESULT SetTotal(double total) = 0;  // 4
  UNUSED_SLOTS(5, 1);
  virtual HRESULT SetPosition(double position) = 0;      // 6
  virtual HRESULT SetTitle(const char16_t* title) = 0;   // 7
  virtual HRESULT SetHeading(const char16_t* text) = 0;  // 8
  virtual HRESULT SetText(const char16_t* status) = 0;   // 9
  UNUSED_SLOTS(10, 3);
  virtual HRESULT SetStyle(uint32_t flags, uint32_t mask) = 0;  // 13
  virtual HRESULT Start() = 0;                                  // 14
  virtual HRESULT Stop() = 0;                                   // 15
  virtual HRESULT IsCancelled(HostBool* cancelled) = 0;         // 16
};

}  // namespace foliant
