/*
 * Takes a test from a few lines of page content to the objects that the host hands out. A test
 * calls Open, which saves the PDF to a file of its own, opens it and keeps the document and its
 * first page; Content and Items then read that page, so Open must come first. Get and Read take a
 * pointer to a getter and turn its out parameter into a plain return value.
 */
#pragma once

#include <gmock/gmock.h>

#include "host/content_access.h"
#include "standalone/pdf/open_document.h"
#include "support/temp_folder.h"
#include "support/tiny_pdf.h"
#include "utility/text/utf.h"

namespace foliant::test {

/// What a getter of an object hands out; the call must succeed.
template <typename Owner, typename Declarer, typename T>
ComPtr<T> Get(const ComPtr<Owner>& owner, HRESULT (Declarer::*getter)(T**)) {
  ComPtr<T> object;
  // EXPECT records a failure without returning, so the test goes on with whatever `object` then
  // holds.
  EXPECT_EQ((owner.Get()->*getter)(object.Put()), S_OK);
  return object;
}

/// What a getter of a value hands out; the call must succeed.
template <typename Owner, typename Declarer, typename T>
T Read(const ComPtr<Owner>& owner, HRESULT (Declarer::*getter)(T*)) {
  T value{};
  EXPECT_EQ((owner.Get()->*getter)(&value), S_OK);
  return value;
}

/// Opens a tiny PDF with the stand-in host and looks at its first page as the plug-in would.
class PdfFixture : public testing::Test {
 protected:
  void Open(const TinyPdf& pdf) {
    // Counted up before use, so the files are page1.pdf, page2.pdf and so on, and a second Open
    // does not write over the file of the first.
    const auto file = folder_.Path("page" + std::to_string(++fileCount_) + ".pdf");
    document_ = standalone::OpenDocument(pdf.Save(file)).document;
    page_ = PageOf(document_, 0);
  }
  void Open(TinyPage page, TinyPdf pdf = {}) { Open(pdf.AddPage(std::move(page))); }

  static ComPtr<IPage> PageOf(const ComPtr<IDocument>& document, uint32_t index) {
    ComPtr<IPage> page;
    EXPECT_EQ(Get(document, &IDocument::GetPages)->GetPage(index, page.Put()), S_OK);
    return page;
  }

  ComPtr<IContentObject> Content() const {
    ComPtr<IContentObject> content;
    EXPECT_EQ(page_->GetContent(kReadContent, content.Put()), S_OK);
    return content;
  }

  static std::vector<ComPtr<IContentItem>> ItemsOf(const ComPtr<IContentObject>& content) {
    const auto list = Get(content, &IContentObject::GetItems);
    std::vector<ComPtr<IContentItem>> items(Read(list, &IItemList::GetCount));
    for (uint32_t i = 0; i < items.size(); ++i) EXPECT_EQ(list->GetItem(i, items[i].Put()), S_OK);
    return items;
  }
  std::vector<ComPtr<IContentItem>> Items() const { return ItemsOf(Content()); }

  /// Without white space.
  static std::string Letters(const ComPtr<IPageText>& text) {
    std::u16string units(Read(text, &IPageText::GetCharCount), u' ');
    for (uint32_t i = 0; i < units.size(); ++i) text->GetCharCode(i, &units[i]);
    // The test is on the code, so control characters such as line ends go as well.
    std::erase_if(units, [](char16_t unit) { return unit <= u' '; });
    return std::string(ToUtf8(units));
  }
  static std::string Letters(const ComPtr<IPage>& page) {
    ComPtr<IPageText> text;
    EXPECT_EQ(page->GetText(nullptr, kHostFalse, text.Put()), S_OK);
    return Letters(text);
  }

  TempFolder folder_;
  int fileCount_ = 0;
  ComPtr<ICoreLib> core_ = standalone::MakeCoreLib();
  // Queried from `core_`, so it must stay declared after it: members are initialised in the order
  // of declaration.
  ComPtr<IContentServices> services_ = QueryAs<IContentServices>(core_.Get());
  ComPtr<IDocument> document_;
  ComPtr<IPage> page_;
};

}  // namespace foliant::test
