// The content filters against real content, whose forms they must open to tell text from pictures.

#include "host/content.h"
#include "job/content_filter.h"
#include "plugin/plugin_fixture.h"

namespace foliant::test {
namespace {

/// A page whose first item is a form of a text and a picture, and whose second is a text.
TinyPdf FormOfTextAndPicture() {
  TinyPdf pdf;
  // The strings that AddImage and AddForm return go into the resources of what uses them, which
  // fixes the order: picture, form, page.
  const std::string picture = pdf.AddImage(1, 1, "FF0000");
  const std::string form =
      pdf.AddForm("0 0 300 300", Text(10, 200, "Inside") + "q 50 0 0 50 10 10 cm /Im Do Q",
                  "/XObject << /Im " + picture + " >>");
  // On the page the form is item 0 and the outer text item 1. Inside the form the text is 0 and
  // the picture 1.
  return pdf.AddPage({.content = "/Fm Do " + Text(72, 700, "Outside"),
                      .resources = "/XObject << /Fm " + form + " >>"});
}

class ContentFilters : public LinkedPlugin {
 protected:
  // Uses EXPECT throughout, since a fatal assertion returns from its function and cannot be used
  // in a constructor.
  ContentFilters() {
    host.Open(FormOfTextAndPicture());
    ComPtr<IPageList> pages;
    ComPtr<IPage> page;
    EXPECT_EQ(host.app.Document()->GetPages(pages.Put()), S_OK);
    EXPECT_EQ(pages->GetPage(0, page.Put()), S_OK);
    EXPECT_EQ(page->GetContent(kReadContent, content.Put()), S_OK);
  }

  ComPtr<IContentObject> content;
};

TEST_F(ContentFilters, DropTextOrPicturesAlsoFromInsideForms) {
  const uint32_t inForm[] = {0};
  // After the leading 0 comes the item of the page and then the item in the form, so {0, 0, 1} is
  // the picture and {0, 1} the outer text.
  const std::vector<uint32_t> paths[] = {{0, 0, 0}, {0, 0, 1}, {0, 1}};
  struct Case {
    const char* filter;
    ComPtr<ContentFilter> made;
    std::array<bool, 3> drawn;  ///< Of the text and the picture in the form, and the text after it.
  };
  // The first flag of Exclusions drops text and the second pictures. In "the form without text"
  // the outer text is dropped twice over, being unlisted and a text; with Listed::Skipped the same
  // list names what to leave out.
  const Case cases[] = {
      {"all", MakeCom<ItemPathFilter>(nullptr), {true, true, true}},
      {"no text",
       MakeCom<ItemPathFilter>(nullptr, Exclusions{content, true, false}),
       {false, true, false}},
      {"no pictures",
       MakeCom<ItemPathFilter>(nullptr, Exclusions{content, false, true}),
       {true, false, true}},
      {"the form without text",
       MakeCom<ItemIndexFilter>(inForm, Exclusions{content, true, false}),
       {false, true, false}},
      {"all but the form",
       MakeCom<ItemIndexFilter>(inForm, Exclusions{}, Listed::Skipped),
       {false, false, true}},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.filter);
    for (size_t i = 0; i < 3; ++i) {
      const std::vector<uint32_t>& path = paths[i];
      // Starts as true, so a filter has to write false to drop an item.
      HostBool draw = kHostTrue;
      ASSERT_EQ(each.made->Include(path.data(), path.size(), &draw), S_OK) << i;
      EXPECT_EQ(draw != kHostFalse, each.drawn[i]) << i;
    }
  }
}

TEST_F(ContentFilters, OpenAFormOnceForAllItsItems) {
  const auto filter = MakeCom<ItemPathFilter>(nullptr, Exclusions{content, true, false});
  const auto callsFor = [&](std::vector<uint32_t> path) {
    // Constructed with 0 it makes no call fail and just counts the calls to the host.
    const HostFault counter(0);
    HostBool draw = kHostTrue;
    EXPECT_EQ(filter->Include(path.data(), path.size(), &draw), S_OK);
    return counter.Calls();
  };
  // The first question pays for opening the form. Its second item must cost fewer calls, and
  // asking for the first item again must cost no more than that.
  const uint64_t opening = callsFor({0, 0, 0});
  const uint64_t next = callsFor({0, 0, 1});
  EXPECT_LT(next, opening);
  EXPECT_EQ(callsFor({0, 0, 0}), next);
}

TEST_F(ContentFilters, RefuseAPathThatLeadsNowhere) {
  const auto filter = MakeCom<ItemPathFilter>(nullptr, Exclusions{content, true, false});
  // The first path goes past the two items of the form, the second past the two of the page, and
  // the third looks for an item inside a text.
  const std::vector<uint32_t> paths[] = {{0, 0, 9}, {0, 7, 0}, {0, 1, 0}};
  for (const std::vector<uint32_t>& path : paths) {
    HostBool draw = kHostTrue;
    EXPECT_EQ(filter->Include(path.data(), path.size(), &draw), E_INVALIDARG) << path[1];
  }
}

}  // namespace
}  // namespace foliant::test
