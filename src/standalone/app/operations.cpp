#include "standalone/app/operations.h"

#include <numeric>

#include "host/annotation.h"
#include "platform/unicode.h"
#include "standalone/app/files.h"
#include "standalone/app/number_text.h"
#include "standalone/app/option_tree.h"
#include "standalone/app/pages.h"
#include "standalone/atom_table.h"
#include "standalone/pdf/open_document.h"

namespace foliant::standalone {
namespace {

constexpr std::string_view kSchema = R"(
<CabTemplate>
  <ItemSet id="InOut">
    <Item id="Input" type="Array"/>
    <Item id="Output" type="Array"/>
  </ItemSet>
  <Root id="OpenDoc" itemSet="InOut"/>

  <ItemSet id="CombineOptions">
    <Item id="CommentsAction" type="Int"/>
    <Item id="FieldsAction" type="Int"/>
    <Item id="BookmarksAction" type="Int"/>
    <Item id="AddRootBookmarks" type="Bool"/>
  </ItemSet>
  <ItemSet id="Combine">
    <ItemSetRef id="InOut"/>
    <Item id="Options" type="Dictionary" itemSet="CombineOptions"/>
  </ItemSet>
  <Root id="CombineDocs" itemSet="Combine"/>

  <ItemSet id="PagesRange">
    <Item id="Type" type="Int"/>
    <Item id="Text" type="String"/>
  </ItemSet>
  <ItemSet id="CombineInput">
    <Item id="PagesRange" type="Dictionary" itemSet="PagesRange"/>
  </ItemSet>
  <Root id="CombineDocsInput" itemSet="CombineInput"/>
</CabTemplate>)";

/// The "PagesRange.Type" under which "PagesRange.Text" names the pages. Any other means all.
constexpr int32_t kListedPages = 6;
/// The "CommentsAction" or "FieldsAction" that leaves them out. Any other keeps them.
constexpr int32_t kLeaveOut = 2;

/// An operation that turns its one input into a document.
class DocumentOperation : public HostOperation {
 public:
  HRESULT Run(uint32_t /*flags*/, uint32_t /*context*/, IUnknown* /*extra*/) override {
    return Serve([&] {
      Params().At(u"Output").SetObjects({});
      const std::vector<ComPtr<IUnknown>> inputs = Params().At(u"Input").Objects();
      if (inputs.empty() || !inputs.front()) return E_INVALIDARG;

      ComPtr<IDocument> document;
      RETURN_IF_FAILED(Make(*inputs.front(), document));
      Params().At(u"Output").SetObjects({document});
      return S_OK;
    });
  }

 protected:
  DocumentOperation(Atom id, std::u16string_view root) : HostOperation(id, kSchema, root) {}

 private:
  virtual HRESULT Make(IUnknown& input, ComPtr<IDocument>& document) = 0;
};

/// Takes a document that is open already, or a file.
class OpenDocumentOperation final : public DocumentOperation {
 public:
  explicit OpenDocumentOperation(Atom id) : DocumentOperation(id, u"OpenDoc") {}

 private:
  HRESULT Make(IUnknown& input, ComPtr<IDocument>& document) override {
    document = QueryAs<IDocument>(&input);
    if (document) return S_OK;

    std::filesystem::path file;
    RETURN_IF_FAILED(GetItemPath(QueryAs<IFileItem>(&input).Get(), file));
    document = OpenDocument(file).document;
    return document ? S_OK : E_FAIL;
  }
};

/// A document with the pages that are wanted of it.
struct CombineInput final : ComObject<IObjectWrapper> {
  explicit CombineInput(ComPtr<IDocument> source) : document(std::move(source)) {}

  HRESULT GetObject(IUnknown** object) override { return GiveObject(object, document); }
  HRESULT GetOptions(IOptionTree** tree) override { return GiveObject(tree, options); }

  HRESULT ListPages(std::vector<uint32_t>& pages) const {
    uint32_t count = 0;
    RETURN_IF_FAILED(CountPages(*document, count));
    if (options->At(u"PagesRange.Type").As<int32_t>() != kListedPages) {
      pages.resize(count);
      std::iota(pages.begin(), pages.end(), 0);
      return S_OK;
    }
    auto listed =
        ParsePageRanges(platform::ToUtf8(options->At(u"PagesRange.Text").ToText()), count);
    if (!listed) return E_INVALIDARG;
    pages = std::move(*listed);
    return S_OK;
  }

  ComPtr<IDocument> document;
  ComPtr<OptionTree> options = OptionTree::FromSchema(kSchema, u"CombineDocsInput");
};

/// Makes a new document of pages of one other.
class CombineDocumentsOperation final : public DocumentOperation {
 public:
  explicit CombineDocumentsOperation(Atom id) : DocumentOperation(id, u"CombineDocs") {}

  HRESULT GetParamObject(IUnknown* key, IObjectWrapper** object) override {
    const ComPtr<IDocument> document = QueryAs<IDocument>(key);
    return document ? GiveNew<CombineInput>(object, document) : E_INVALIDARG;
  }

 private:
  HRESULT Make(IUnknown& input, ComPtr<IDocument>& document) override {
    const auto* source = dynamic_cast<CombineInput*>(&input);
    if (!source || Params().At(u"Input").Children().size() > 1) return E_INVALIDARG;

    std::vector<uint32_t> pages;
    RETURN_IF_FAILED(source->ListPages(pages));
    document = MakeSubDocument(*source->document, pages);
    if (!document) return E_FAIL;

    for (uint32_t index = 0; index < pages.size(); ++index) {
      ComPtr<IPage> page;
      RETURN_IF_FAILED(OpenPage(*document, index, page));
      RETURN_IF_FAILED(RemoveUnwantedAnnots(*page));
    }
    return S_OK;
  }

  HRESULT RemoveUnwantedAnnots(IPage& page) const {
    const bool comments = Params().At(u"Options.CommentsAction").As<int32_t>() == kLeaveOut;
    const bool fields = Params().At(u"Options.FieldsAction").As<int32_t>() == kLeaveOut;
    if (!comments && !fields) return S_OK;

    uint32_t index = 0;
    RETURN_IF_FAILED(page.GetAnnotCount(&index));
    while (index-- > 0) {
      ComPtr<IAnnot> annot;
      RETURN_IF_FAILED(page.GetAnnot(index, annot.Put()));
      Atom kind = kNoAtom;
      RETURN_IF_FAILED(annot->GetKind(&kind));
      const bool unwanted =
          AtomName(kind) == u"Widget" ? fields : comments && AtomName(kind) != u"Link";
      if (unwanted) RETURN_IF_FAILED(page.DeleteAnnots(index, 1));
    }
    return S_OK;
  }
};

}  // namespace

HostOperation::HostOperation(Atom id, std::string_view schema, std::u16string_view root)
    : id_(id), params_(OptionTree::FromSchema(schema, root)) {}

HRESULT HostOperation::GetId(Atom* id) { return Give(id, id_); }
HRESULT HostOperation::GetParams(IOptionTree** params) { return GiveObject(params, params_); }
HRESULT HostOperation::GetKind(OperationKind* kind) { return Give(kind, OperationKind{}); }
HRESULT HostOperation::ShowOptions(WindowHandle /*owner*/) { return E_NOTIMPL; }

HRESULT HostOperation::GetParamObject(IUnknown* /*key*/, IObjectWrapper** object) {
  RETURN_IF_FAILED(Give(object, nullptr));
  return S_FALSE;
}

Operations::Operations()
    : openDocument_(InternAtom(u"op.openDoc")), combineDocuments_(InternAtom(u"op.combineDocs")) {}

HRESULT Operations::Create(IHostApp& caller, Atom id, IOperation** operation) const {
  if (id == openDocument_) return GiveNew<OpenDocumentOperation>(operation, id);
  if (id == combineDocuments_) return GiveNew<CombineDocumentsOperation>(operation, id);

  RETURN_IF_FAILED(Give(operation, nullptr));
  for (const ComPtr<IOperationFactory>& factory : factories_) {
    const HRESULT result = factory->CreateConvertOperation(&caller, id, operation);
    if (result != E_INVALIDARG) return result;
  }
  return E_INVALIDARG;
}

HRESULT Operations::AddFactory(IOperationFactory* factory) {
  if (!factory) return E_INVALIDARG;
  return Serve([&] {
    factories_.emplace_back(factory);
    return S_OK;
  });
}

HRESULT Operations::RemoveFactory(IOperationFactory* factory) {
  return std::erase(factories_, ComPtr(factory)) > 0 ? S_OK : S_FALSE;
}

}  // namespace foliant::standalone
