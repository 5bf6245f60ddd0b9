/*
 * Checks how the host's verdict on an annotation and the annotation's own flags combine into
 * whether it is shown. A scripted content builder gives both answers, and the job hands it to
 * IsAnnotationShown. The test holds the same builder and changes its fields between calls, so each
 * call has to ask again.
 */
#include <gtest/gtest.h>

#include "graphics/annotations/annotation_pass.h"
#include "host/host_call.h"
#include "support/host/test_host.h"

namespace foliant::test {
namespace {

/// Answers whether annotations are shown as its fields say.
struct ScriptedBuilder final : ComObject<IContentBuilder> {
  HRESULT SetFilter(IContentFilter* /*filter*/) override { return S_OK; }
  HRESULT IsContentVisible(IUnknown* /*layer*/, HostBool* answer) override {
    // Layers never hide anything here, which leaves the decision to the two fields below.
    return standalone::Give(answer, kHostTrue);
  }
  HRESULT IsAnnotVisible(IDocument* /*document*/, IAnnot* /*annot*/, uint32_t /*purpose*/,
                         HostBool* answer) override {
    return standalone::Give(answer, visible);
  }
  HRESULT GetAnnotFlags(IDocument* /*document*/, IAnnot* /*annot*/, uint32_t* answer) override {
    return standalone::Give(answer, flags);
  }

  HostBool visible = kHostTrue;
  uint32_t flags = 0;
};

TEST(AnnotationFlags, HideAnAnnotationThatTheHostWouldShow) {
  TestHost host(TinyPdf().AddPage({.annotations = "<< /Subtype /Square /Rect [10 10 20 20] >>"}));
  Job job(OutputKind::Docx);
  job.sourceDocument = host.app.Document();
  const ComPtr<ScriptedBuilder> builder = MakeCom<ScriptedBuilder>();
  job.contentBuilder = builder;
  // The annotation comes through the host's own interfaces: page 0 of the document, then
  // annotation 0 of that page.
  const auto pages = AskObject(*job.sourceDocument, &IDocument::GetPages);
  ComPtr<IPage> page;
  ASSERT_EQ(pages->GetPage(0, page.Put()), S_OK);
  ComPtr<IAnnot> annot;
  ASSERT_EQ(page->GetAnnot(0, annot.Put()), S_OK);

  struct Case {
    HostBool visible;
    uint32_t flags;
    bool shown;
  };
  // 0x1 invisible, 0x2 hidden, 0x4 print, 0x20 no view: only the host reads the others.
  const Case cases[] = {
      {kHostTrue, 0, true},          {kHostTrue, 0x2, false},
      {kHostTrue, 0x2 | 0x4, false}, {kHostTrue, 0x1 | 0x4 | 0x20, true},
      {kHostFalse, 0, false},
  };
  for (const Case& c : cases) {
    builder->visible = c.visible;
    builder->flags = c.flags;
    EXPECT_EQ(IsAnnotationShown(job, *annot), c.shown) << c.visible << " " << c.flags;
  }
}

}  // namespace
}  // namespace foliant::test
