/*
 * Gives the plug-in COM objects through which it reads an annotation's data, its colour and its
 * actions. Each object owns a copy of its record, so it stays valid when the page's list changes,
 * and SetQuads alters that copy alone. RecordOf goes the other way and reads the record back out
 * of a data object, with the quads as last set.
 */
#include "standalone/annotations/annotation_parts.h"

#include "standalone/pdf/quads.h"
#include "standalone/pdf/serve.h"

namespace foliant::standalone {
namespace {

class AnnotColor final : public ComObject<IAnnotColor> {
 public:
  explicit AnnotColor(std::optional<ColorRef> color) : color_(color) {}

  HRESULT IsNone(HostBool* none) override { return Give(none, ToHostBool(!color_)); }
  // Succeeds without a colour too, giving kNoColor, so a caller tells the cases apart with IsNone
  // and not by the result code.
  HRESULT GetRgb(ColorRef* color) override { return Give(color, color_.value_or(kNoColor)); }

 private:
  std::optional<ColorRef> color_;
};

// One class carries the markup, highlight and redaction interfaces for every kind of annotation.
// Having an interface therefore says nothing about the kind; GetKind does.
class AnnotData final
    : public ComObject<IAnnotData, IMarkupAnnot, IHighlightAnnot, IRedactSupport> {
 public:
  explicit AnnotData(AnnotationRecord record) : record_(std::move(record)) {}

  const AnnotationRecord& Record() const { return record_; }

  HRESULT GetKind(Atom* kind) override { return Give(kind, record_.kind); }
  HRESULT GetContents(BSTR* text) override { return GiveUtf8(text, record_.contents); }
  HRESULT GetAuthor(BSTR* author) override { return GiveUtf8(author, record_.author); }
  HRESULT GetColor(IAnnotColor** color) override {
    return GiveNew<AnnotColor>(color, record_.color);
  }

  HRESULT GetQuads(IQuadList** quads) override {
    return GiveMade(quads, [&] { return MakeQuadList(record_.quads); });
  }

  HRESULT SetQuads(IQuadList* quads) override {
    return Serve([&] {
      uint32_t count = 0;
      // A null list ends here with E_POINTER, before the record's own quads are touched.
      RETURN_IF_FAILED(quads ? quads->GetCount(&count) : E_POINTER);
      record_.quads.resize(count);
      for (uint32_t i = 0; i < count; ++i) RETURN_IF_FAILED(quads->GetItem(i, &record_.quads[i]));
      return S_OK;
    });
  }

 private:
  AnnotationRecord record_;
};

class Action final : public ComObject<IAction, IUriAction> {
 public:
  explicit Action(ActionRecord record) : record_(std::move(record)) {}

  HRESULT GetKind(Atom* kind) override { return Give(kind, record_.kind); }
  HRESULT GetUri(BSTR* uri) override { return GiveUtf8(uri, record_.uri); }

 private:
  ActionRecord record_;
};

class ActionList final : public ComObject<IActionList> {
 public:
  explicit ActionList(std::vector<ActionRecord> actions) : actions_(std::move(actions)) {}

  HRESULT GetCount(uint32_t* count) override { return Give(count, actions_.size()); }
  HRESULT GetItem(uint32_t index, IAction** action) override {
    // Valid indices stop one short of the count: in a list of two actions, index 2 gives
    // E_INVALIDARG.
    return index < actions_.size() ? GiveNew<Action>(action, actions_[index]) : E_INVALIDARG;
  }

 private:
  std::vector<ActionRecord> actions_;
};

}  // namespace

ComPtr<IAnnotData> MakeAnnotData(AnnotationRecord record) {
  return MakeCom<AnnotData>(std::move(record));
}

const AnnotationRecord& RecordOf(IAnnotData& data) {
  return static_cast<AnnotData&>(data).Record();
}

ComPtr<IActionList> MakeActionList(const std::vector<ActionRecord>& actions) {
  // The list gets its own copy, so the caller's vector may change or go away afterwards.
  return actions.empty() ? nullptr : MakeCom<ActionList>(actions);
}

}  // namespace foliant::standalone
