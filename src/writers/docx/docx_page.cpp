/*
 * Turns one source page into body markup in three stages: collect its blocks, arrange them, and
 * lay them out through a DocxBodyWriter. All stages work on the same PageState, each building on
 * what the one before left there, so their order matters. A failure that a stage returns ends the
 * page at once.
 */
#include "writers/docx/docx_page.h"

#include "analysis/content/collect_blocks.h"
#include "analysis/content/path_paint.h"
#include "analysis/content/stacking.h"
#include "analysis/tables/detect_tables.h"
#include "analysis/tables/table_blocks.h"
#include "analysis/tables/table_grid.h"
#include "analysis/text/slide_page.h"
#include "analysis/text/text_flow.h"
#include "graphics/annotations/docx_annotations.h"
#include "graphics/annotations/links.h"
#include "host/host_call.h"
#include "writers/docx/body_writer.h"

namespace foliant {
namespace {

HRESULT CollectBlocks(PageState& page) {
  RETURN_IF_FAILED(Tolerate(CollectLinkRegions(page)));
  RETURN_IF_FAILED(Tolerate(WriteDocxAnnotations(page, AnnotationPass::Highlights)));
  RETURN_IF_FAILED(AnalysePageContent(page));
  return CollectTextBlocks(page);
}

/// Decides what flows, what stands in a table, and what is placed by itself.
HRESULT ArrangeBlocks(PageState& page) {
  ComputeStacking(page);
  ResolveBlockOverlaps(page);
  RETURN_IF_FAILED(IsSlidePage(page, page.isSlide));
  // A slide gets no table detection, so its blocks are neither split at tables nor put into grids.
  if (!page.isSlide) {
    RETURN_IF_FAILED(DetectTables(page));
    RETURN_IF_FAILED(SplitBlocksAtTables(page));
    RETURN_IF_FAILED(BuildAllTableGrids(page));
  }
  MoveSmallTextBlocks(page);
  ClampBlocksToPageBottom(page);
  ExcludeObjectsUnderTables(page);
  RETURN_IF_FAILED(JoinAlikePathBlocks(page));
  // Comes last, once blocks have been moved and clamped. The constructor of DocxBodyWriter passes
  // the margins on to the sections, so they must be set by then.
  return ComputePageMargins(page);
}

}  // namespace

HRESULT WriteDocxPage(DocxDocument& document, Page source) {
  PageState page(std::move(source), document.fonts);
  if (!page.selection.IsAnnotations()) RETURN_IF_FAILED(CollectBlocks(page));
  // Made after collecting but before ArrangeBlocks splits and moves the blocks.
  const UnwrittenText unwritten(page);
  RETURN_IF_FAILED(ArrangeBlocks(page));

  DocxBodyWriter body(document, page, unwritten);
  RETURN_IF_FAILED(LayoutTextFlow(page, body));
  // The body writer still holds back the latest paragraph; without this call that paragraph, the
  // page's end and the remaining drawings would be lost.
  return body.EndPage();
}

}  // namespace foliant
