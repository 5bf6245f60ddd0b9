/*
 * Opens a PDF in stages, from checks on the file itself through the engine to a list of pages, and
 * turns a failure at any stage into words for the user. The page list is built by walking the
 * tree, and documents made from a selection of pages share the opened file.
 */
#include "standalone/pdf/open_document.h"

#include <unistd.h>

#include <unordered_set>

#include "standalone/pdf/document.h"

namespace foliant::standalone {
namespace {

constexpr const char* kDamaged = "the file is damaged or is not a PDF";

/// Empty when the file is there to be read.
std::string FindFileProblem(const std::filesystem::path& file) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::file_status status = fs::status(file, error);
  // Tested before `error`, because a missing file may set the error code as well and would then be
  // reported as unreadable.
  if (status.type() == fs::file_type::not_found) return "the file does not exist";
  if (error || access(file.c_str(), R_OK) != 0) return "the file cannot be read";
  if (fs::is_directory(status)) return "it is a folder, not a file";
  if (!fs::is_regular_file(status)) return "it is not a regular file";
  // If the size cannot be had, file_size gives its largest value, not 0, so the file goes on to
  // the engine.
  return fs::file_size(file, error) == 0 ? "the file is empty" : "";
}

pdf_obj* PageTree(pdf_document* document) {
  return Lookup(Call(pdf_trailer, document), "Root/Pages");
}

/// Walks the page tree without trusting its counts, and enters no node twice.
std::vector<PageEntry> ListPages(pdf_document* document) {
  std::vector<PageEntry> pages;
  std::unordered_set<pdf_obj*> entered;
  std::vector<ObjectRef> pending{ObjectRef::Keep(PageTree(document))};
  while (!pending.empty()) {
    const ObjectRef node = std::move(pending.back());
    pending.pop_back();
    // Each node has its own Attempt, so an engine failure in one costs that node and the walk goes
    // on with those still pending.
    Attempt([&] {
      if (!Call(pdf_is_dict, node.Get())) return;
      pdf_obj* kids = Call(pdf_resolve_indirect_chain, Lookup(node.Get(), "Kids"));
      pdf_obj* type = Lookup(node.Get(), "Type");
      // A node with neither Kids nor Type still counts as a page. The set below holds Kids arrays,
      // not pages, so it stops loops but lets a page that is listed twice appear twice.
      if (Call(pdf_name_eq, type, PDF_NAME(Page)) || (!kids && !type)) {
        pages.push_back({node});
      } else if (entered.insert(kids).second) {
        // Pushed from last to first, because the stack gives back the latest entry: for kids A and
        // B, B goes in first and A is visited first.
        for (int i = Call(pdf_array_len, kids) - 1; i >= 0; --i) {
          pending.push_back(ObjectRef::Keep(Call(pdf_array_get, kids, i)));
        }
      }
    });
  }
  return pages;
}

OpenedDocument OpenWithEngine(const std::filesystem::path& file) {
  PdfDocumentRef pdf(Call(pdf_open_document, file.c_str()));
  if (Call(pdf_needs_password, pdf.Get())) return {nullptr, "the file is locked by a password"};

  std::vector<PageEntry> pages = ListPages(pdf.Get());
  if (pages.empty()) {
    pdf_obj* kids = Lookup(PageTree(pdf.Get()), "Kids");
    // Only a Kids array that is really there and has no entries counts as an empty document; a
    // missing one means damage.
    const bool meantEmpty = Call(pdf_is_array, kids) && Call(pdf_array_len, kids) == 0;
    return {nullptr, meantEmpty ? "the document has no pages" : kDamaged};
  }
  auto shared = std::make_shared<PdfFile>(std::move(pdf), file.filename().string());
  return {MakeCom<Document>(std::move(shared), std::move(pages))};
}

}  // namespace

OpenedDocument OpenDocument(const std::filesystem::path& file) {
  if (std::string problem = FindFileProblem(file); !problem.empty()) return {nullptr, problem};
  // Stands as the answer if the engine fails, since `opened` is replaced only after OpenWithEngine
  // returns.
  OpenedDocument opened{nullptr, kDamaged};
  Attempt([&] { opened = OpenWithEngine(file); });
  return opened;
}

// `source` must be a Document of this library. Entries are copied, so an index given twice yields
// two separate entries.
ComPtr<IDocument> MakeSubDocument(IDocument& source, std::span<const uint32_t> pages) {
  Document& whole = Document::From(source);
  std::vector<PageEntry> chosen;
  for (const uint32_t index : pages) {
    if (index >= whole.PageCount()) return nullptr;
    chosen.push_back(whole.Entry(index));
  }
  return MakeCom<Document>(whole.File(), std::move(chosen));
}

}  // namespace foliant::standalone
