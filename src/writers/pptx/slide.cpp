/*
 * Builds the part of one slide: it opens the shape tree, fills it, closes it and then attaches the
 * relations. The page goes out as annotations alone, as one picture or as separate objects,
 * depending on its content, the selection and the options. Since later shapes cover earlier ones,
 * the order of the calls is the stacking order. Appearances of annotations run through the same
 * content and text box writers as the page itself.
 */
#include "writers/pptx/slide.h"

#include "analysis/page_text.h"
#include "graphics/annotations/annotation_pass.h"
#include "graphics/annotations/comment_box.h"
#include "graphics/annotations/links.h"
#include "job/ooxml.h"
#include "writers/fixed/fixed_parts.h"
#include "writers/pptx/slide_content.h"
#include "writers/pptx/text_boxes.h"

namespace foliant {
namespace {

bool KeepsTextEditable(const Job& job) {
  return job.options.textConvertMode == TextConvertMode::Editable;
}

class PptxAppearanceWriter final : public AppearanceWriter {
 public:
  explicit PptxAppearanceWriter(const Slide& slide) : slide_(slide) {}

  HRESULT WriteAppearance(const Appearance& appearance, const Progress& progress) override {
    // Annotations stay objects of their own on a page that is one picture.
    bool& pageToImage = slide_.page.job.options.pageToImage;
    // WritePptxContent reads this option from the shared job, so it is switched off for the
    // annotation and put back afterwards. The result is held in a variable because an early return
    // on failure would leave the option off for whatever is written next.
    const bool wanted = std::exchange(pageToImage, false);
    const HRESULT result = WriteObjects(appearance, progress);
    pageToImage = wanted;
    return result;
  }

  void WriteCommentBox(IAnnot& annot) override { WritePptxCommentBox(slide_.page, annot); }

 private:
  HRESULT WriteObjects(const Appearance& appearance, const Progress& progress) {
    RETURN_IF_FAILED(WritePptxContent(slide_, appearance.level, progress));
    // In the other modes the text has already been dealt with by the content pass, so boxes would
    // show it twice.
    if (!KeepsTextEditable(slide_.page.job)) return S_OK;
    ComPtr<IPageText> text;
    // The appearance's matrix goes into the text here, which is why the source below gets a
    // default matrix and not this one again.
    RETURN_IF_FAILED(
        GetContentText(slide_.page.job, *appearance.level.content, appearance.matrix, text));
    return WritePptxTextBox(slide_, {*text, Matrix(), appearance.level}, progress);
  }

  const Slide& slide_;
};

HRESULT WritePptxAnnotations(const Slide& slide, AnnotationPass pass) {
  PptxAppearanceWriter writer(slide);
  return WriteAnnotations(slide.page, pass, writer);
}

HRESULT WritePageAsPicture(const Slide& slide) {
  RETURN_IF_FAILED(WritePptxAnnotations(slide, AnnotationPass::Highlights));
  return WritePptxContent(slide, PageLevel(slide.page), slide.page.job.progress);
}

/// From the back to the front: drawings, highlights, text.
HRESULT WritePageAsObjects(const Slide& slide) {
  PageState& page = slide.page;
  const ContentLevel level = PageLevel(page);
  const bool withTextBoxes = KeepsTextEditable(page.job);
  RETURN_IF_FAILED(LoadPageText(page));
  // Only editable text draws its own underlines.
  if (!withTextBoxes) page.listedItemPaths.clear();
  RETURN_IF_FAILED(CollectLinkRegions(page));
  CollectPptxLinkRegions(page);

  // A selection of text leaves the drawings out, but highlights and text boxes still follow.
  if (!page.selection.IsText()) RETURN_IF_FAILED(WritePptxContent(slide, level, page.job.progress));
  RETURN_IF_FAILED(WritePptxAnnotations(slide, AnnotationPass::Highlights));
  if (!withTextBoxes) return S_OK;
  return WritePptxTextBox(slide, {*page.pageContent, page.ToPageSpace(), level}, page.job.progress);
}

HRESULT WriteShapes(const Slide& slide) {
  const PageState& page = slide.page;
  // Without content there is nothing to draw but annotations, and a selection of annotations
  // leaves the page's own content out.
  if (!page.content || page.selection.IsAnnotations()) {
    RETURN_IF_FAILED(WritePptxAnnotations(slide, AnnotationPass::Highlights));
  } else {
    RETURN_IF_FAILED(page.job.options.pageToImage ? WritePageAsPicture(slide)
                                                  : WritePageAsObjects(slide));
  }
  // Last in all cases, so these annotations lie over the page's picture, drawings and text.
  return WritePptxAnnotations(slide, AnnotationPass::Others);
}

String SlidePartName(uint32_t pageIndex) {
  // Index 0 gives slide.xml and index 1 gives slide2.xml; the name slide1.xml does not occur.
  return pageIndex == 0 ? "ppt/slides/slide.xml"
                        : Concat("ppt/slides/slide", pageIndex + 1, ".xml");
}

}  // namespace

HRESULT WritePptxSlide(const Slide& slide, Part*& part) {
  Job& job = slide.page.job;
  PagePart xml(job, SlidePartName(slide.page.index), OfficeContentType("presentationml.slide"));
  xml.Emit(kXmlDeclaration, "<p:sld xmlns:a=\"", xmlns::kDrawing, "\" xmlns:r=\"",
           xmlns::kRelationships, "\" xmlns:p=\"", xmlns::kPresentation, "\"><p:cSld><p:spTree>",
           R"(<p:nvGrpSpPr><p:cNvPr id="1" name=""/><p:cNvGrpSpPr/><p:nvPr/></p:nvGrpSpPr>)",
           "<p:grpSpPr><a:xfrm/></p:grpSpPr>");
  RETURN_IF_FAILED(WriteShapes(slide));
  xml.Emit("</p:spTree></p:cSld><p:clrMapOvr><a:masterClrMapping/></p:clrMapOvr></p:sld>");
  RETURN_IF_FAILED(xml.Close());

  part = xml.GetPart();
  // The runs refer to the job's links by their relation suffix while the shapes are written, so
  // the links can move to the slide's part only after that.
  job.hyperlinks.MoveToRelationships(*job.package, part);
  PackageAddRelation(*job.package, part, "rId1", WritePptxSlideLayout(job), relation::kSlideLayout);
  return S_OK;
}

}  // namespace foliant
