/*
 * Works out which source pages a job converts and hands them to a writer one at a time.
 * ForEachPage takes its index list from GetPagesToConvert; VisitPage then fetches a page, derives
 * its units, runs the callback and looks for write errors. GetMaxPageSize walks the same list, so
 * both agree on which pages count.
 */
#include "job/page.h"

#include <numeric>

#include "host/host_atoms.h"
#include "host/host_links.h"
#include "utility/text/message_formatter.h"

namespace foliant {
namespace {

struct HostPage {
  ComPtr<IPage> page;
  RectF box;
  PageSize size;
};

HRESULT FetchPage(Job& job, uint32_t index, HostPage& fetched) {
  ComPtr<IPageList> pages;
  RETURN_IF_FAILED(job.sourceDocument->GetPages(pages.Put()));
  RETURN_IF_FAILED(pages->GetPage(index, fetched.page.Put()));
  // A success code alone does not prove that a page came back, and the calls below dereference it.
  if (!fetched.page) return E_FAIL;

  RectD box;
  int32_t rotation = 0;
  RETURN_IF_FAILED(fetched.page->GetBox(BoxKind::Visible, &box));
  RETURN_IF_FAILED(fetched.page->GetRotation(&rotation));
  fetched.box = box.As<float>().Normalized();
  fetched.size = ShownSize(fetched.box, rotation);
  return S_OK;
}

HRESULT VisitPage(Job& job, uint32_t index, bool isLast, FunctionRef<HRESULT(Page)> writePage) {
  HostPage fetched;
  RETURN_IF_FAILED(FetchPage(job, index, fetched));
  Page page{.job = job,
            .index = index,
            .isLast = isLast,
            .curPage = std::move(fetched.page),
            .pageBox = fetched.box,
            .units = PageUnits::For(job.outputKind, fetched.size),
            .selection = PageSelectionCursor(job.selection, index)};
  // ToPageSpace combines this matrix with the units, so it has to be in place before writePage
  // runs.
  RETURN_IF_FAILED(page.curPage->GetMatrix(&page.hostMatrix));
  RETURN_IF_FAILED(page.curPage->GetContent(kReadContent, page.content.Put()));
  RETURN_IF_FAILED(writePage(std::move(page)));
  // Emit returns nothing, so a write that failed during the callback surfaces here, before the
  // next page begins.
  return job.CheckWrites();
}

void ShowPageNumber(IProgress& progress, uint32_t number, uint32_t total) {
  MessageFormatter message;
  message.SetTemplate(HostLinks::LoadString(Atoms().pageNumberOf));
  message.SetArgUInt(1, number);
  message.SetArgUInt(2, total);
  progress.SetText(message.Text().CStr());
}

}  // namespace

HRESULT GetPagesToConvert(Job& job, Vector<uint32_t>& indices) {
  ComPtr<IPageList> pages;
  uint32_t pageCount = 0;
  RETURN_IF_FAILED(job.sourceDocument->GetPages(pages.Put()));
  RETURN_IF_FAILED(pages->GetCount(&pageCount));

  indices.resize(pageCount);
  std::iota(indices.begin(), indices.end(), 0);
  // A whole document has no page records, so filtering by them would remove all its pages.
  if (job.selection.mode != SelectionMode::WholeDocument) {
    std::erase_if(indices, [&](uint32_t index) { return !job.selection.GetPageSelection(index); });
  }
  return S_OK;
}

HRESULT GetMaxPageSize(Job& job, PageSize& largest) {
  largest = {};
  Vector<uint32_t> indices;
  RETURN_IF_FAILED(GetPagesToConvert(job, indices));
  for (const uint32_t index : indices) {
    HostPage fetched;
    RETURN_IF_FAILED(FetchPage(job, index, fetched));
    // The sides are compared separately: pages of 600 x 800 and 800 x 600 give 800 x 800. Without
    // pages the result stays 0 x 0.
    largest = {std::max(largest.width, fetched.size.width),
               std::max(largest.height, fetched.size.height)};
  }
  return S_OK;
}

HRESULT ForEachPage(Job& job, FunctionRef<HRESULT(Page)> writePage) {
  Vector<uint32_t> indices;
  RETURN_IF_FAILED(GetPagesToConvert(job, indices));
  const auto total = static_cast<uint32_t>(indices.size());
  IProgress* const progress = job.progress.Get();
  if (progress) progress->SetTotal(total);

  for (uint32_t done = 0; done < total; ++done) {
    if (progress) ShowPageNumber(*progress, done + 1, total);
    // The position counts finished pages, so the first call reports 0. A cancel is noticed here
    // before the page is fetched.
    RETURN_IF_FAILED(job.progress.Advance(done));
    // The last page is the last in the list, not in the document: with indices 2 and 5, page 5 is
    // last even if others follow.
    RETURN_IF_FAILED(VisitPage(job, indices[done], done + 1 == total, writePage));
  }
  return job.progress.Advance(total);
}

}  // namespace foliant
