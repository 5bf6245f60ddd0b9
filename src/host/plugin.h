#pragma once

#include "host/interface.h"

namespace foliant {

struct IHostApp;

/// A module as the host sees it. The host calls slots 12 to 17 and 20 in this order, once each.
struct IPlugin : IUnknown {
  static constexpr GUID kIid = MakeGuid("3077CBDA-34BB-4DBE-BE4D-4DA035CB49BA");
  /// The flags of PrepareUnload that let the plug-in's settings stay.
  static constexpr uint32_t kKeepSettings = 0x3;

  virtual HRESULT GetId(GUID* id) = 0;          // 3
  virtual HRESULT GetTitle(BSTR* title) = 0;    // 4
  virtual HRESULT GetNotice(BSTR* notice) = 0;  // 5
  /// The major version is in the upper half.
  virtual HRESULT GetVersion(uint32_t* version) = 0;      // 6
  virtual HRESULT GetReserved(int32_t* value) = 0;        // 7
  virtual HRESULT GetDescription(BSTR* description) = 0;  // 8
  virtual HRESULT GetLegalNotice(BSTR* notice) = 0;       // 9
  virtual HRESULT GetVendor(BSTR* vendor) = 0;            // 10
  virtual HRESULT GetSecondReserved(int32_t* value) = 0;  // 11
  virtual HRESULT Init(IHostApp* app) = 0;                // 12
  virtual HRESULT BeforeLoad() = 0;                       // 13
  virtual HRESULT AfterInit() = 0;                        // 14
  virtual HRESULT Register() = 0;                         // 15
  virtual HRESULT Shutdown() = 0;                         // 16
  virtual HRESULT AfterShutdown() = 0;                    // 17
  UNUSED_SLOTS(18, 2);
  virtual HRESULT PrepareUnload(uint32_t flags) = 0;  // 20
};

/// The one function that a module exports. Only its last argument is used.
using PluginEntry = HRESULT (*)(void* first, void* second, IPlugin** plugin);
inline constexpr const char* kPluginEntryName = "QMKE_GetPlugin";

}  // namespace foliant
