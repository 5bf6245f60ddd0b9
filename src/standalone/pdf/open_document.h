#pragma once

// What the application needs of the PDF side. All of it serves one thread at a time.

#include <filesystem>
#include <span>
#include <string>

#include "host/content_services.h"
#include "host/document.h"
#include "platform/com_ptr.h"

namespace foliant::standalone {

struct OpenedDocument {
  ComPtr<IDocument> document;
  /// Why there is no document, in words that can follow the file's name: "the file is empty".
  std::string problem;
};

/// Opens a PDF that has at least one page and needs no password. Whether its content may be copied
/// is for IDocument::CheckPermission to say. Throws std::bad_alloc.
OpenedDocument OpenDocument(const std::filesystem::path& file);

/// A document of the given pages of `source`, in that order, which can be clipped and stripped of
/// annotations without touching `source`. Null for an index past the last page.
ComPtr<IDocument> MakeSubDocument(IDocument& source, std::span<const uint32_t> pages);

/// The core library; it also offers IContentServices.
ComPtr<ICoreLib> MakeCoreLib();

/// While it is set, reading or drawing a page stops within moments and fails with
/// kProgressCancelled. May be called from a signal handler.
void SetPdfWorkCancelled(bool cancelled);

}  // namespace foliant::standalone
