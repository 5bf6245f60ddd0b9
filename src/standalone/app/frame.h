#pragma once

#include <filesystem>

#include "host/commands.h"
#include "host/document.h"
#include "host/selection.h"
#include "standalone/app/window.h"
#include "standalone/host_entry.h"

namespace foliant::standalone {

/// The application's one main window, and its view of the one open document.
struct Frame final : ComObject<IFrame, IDocumentView> {
  HRESULT GetActiveView(IDocumentView** view) override {
    return GiveObject(view, ComPtr(document ? this : nullptr));
  }
  HRESULT GetDocument(IDocument** shown) override { return GiveObject(shown, document); }
  HRESULT GetSelection(ISelection** selected) override { return GiveObject(selected, selection); }

  Window window;
  std::filesystem::path file;
  ComPtr<IDocument> document;
  ComPtr<ISelection> selection;
};

}  // namespace foliant::standalone
