/*
 * Works out a page's geometry and serves its content and text from a recording that is made on
 * demand. The recording is cached in the document's page entry, where Page objects for the same
 * index can share it, and the grouped text is kept beside it. Clipping adds an area to the entry
 * and drops the cache, so the next request interprets the page again and applies the areas in
 * turn.
 */
#include "standalone/pdf/page.h"

#include "standalone/pdf/content_object.h"
#include "standalone/pdf/engine_geometry.h"
#include "standalone/pdf/interpreter.h"
#include "standalone/pdf/page_area.h"
#include "standalone/pdf/quads.h"
#include "standalone/pdf/serve.h"
#include "standalone/pdf/text_input.h"
#include "standalone/text/page_text.h"

namespace foliant::standalone {
namespace {

constexpr RectD kLetter{0, 0, 612, 792};
/// The largest UserUnit that a PDF may have.
constexpr double kMaxUserUnit = 75000;

// Null when the key is missing or the engine fails, so one bad entry does not end the reading of
// the others.
pdf_obj* Inherited(pdf_obj* page, pdf_obj* key) {
  pdf_obj* value = nullptr;
  Attempt([&] { value = Call(pdf_dict_get_inheritable, page, key); });
  return value;
}

/// A box that is missing or has no area gives way to the next wider one.
RectD ReadVisibleBox(pdf_obj* page) {
  const auto read = [&](pdf_obj* key) { return ToRect(Call(pdf_to_rect, Inherited(page, key))); };
  const auto usable = [](const RectD& box) {
    return box.Width() >= 1 && box.Height() >= 1 && std::isfinite(box.Area());
  };
  RectD media = read(PDF_NAME(MediaBox));
  if (!usable(media)) media = kLetter;
  // Cutting the crop box to the media box keeps it from reaching past the page; if less than 1
  // unit remains either way, the media box is used.
  const RectD cropped = read(PDF_NAME(CropBox)).Intersection(media);
  return usable(cropped) ? cropped : media;
}

}  // namespace

PageGeometry PageGeometry::Of(pdf_obj* page) {
  PageGeometry geometry{kLetter};
  Attempt([&] {
    const double unit = Call(pdf_to_real, Lookup(page, "UserUnit"));
    // Set before the box is mapped, which depends on it: a UserUnit of 2 turns a 612 by 792 box
    // into 1224 by 1584. A value out of range is ignored.
    if (unit > 0 && unit <= kMaxUserUnit) geometry.fromPdf = Matrix::Scaling(unit, unit);
    geometry.box = geometry.fromPdf.MapBoundsD(ReadVisibleBox(page));
    const int degrees = Call(pdf_to_int, Inherited(page, PDF_NAME(Rotate))) % 360 + 360;
    // Adding 360 makes the remainder positive, and the division rounds to the nearest quarter
    // turn: -90 becomes 270 and stays 270, while 100 becomes 460, then 505 / 90 = 5, and 5 % 4 *
    // 90 = 90.
    geometry.rotation = (degrees + 45) / 90 % 4 * 90;
  });
  return geometry;
}

// Turns the box and moves its corner to the origin. For a box of 0, 0, 612, 792 at 90 degrees,
// (612, 0) goes to (0, 0) and (0, 792) to (792, 612).
Matrix PageGeometry::ToUpright() const {
  switch (rotation) {
    case 90: return {0, -1, 1, 0, -box.top, box.right};
    case 180: return {-1, 0, 0, -1, box.right, box.bottom};
    case 270: return {0, 1, -1, 0, box.bottom, -box.left};
    default: return Matrix::Translation(-box.left, -box.top);
  }
}

// Object() reads document_ and index_, so both must be declared before geometry_.
Page::Page(ComPtr<Document> document, uint32_t index)
    : document_(std::move(document)), index_(index), geometry_(PageGeometry::Of(Object())) {}

std::shared_ptr<Recording> Page::Interpret() const {
  ContentSource source{.resources = Inherited(Object(), PDF_NAME(Resources)),
                       .matrix = geometry_.fromPdf,
                       .visible = geometry_.box};
  Attempt([&] { source.contents = Lookup(Object(), "Contents"); });
  std::shared_ptr<Recording> recording = Record(*document_->File(), source);
  // Each area cuts what the earlier ones left, so repeated clips intersect.
  for (const std::vector<Quad>& area : Entry().areas) RestrictToArea(*recording, area);
  return recording;
}

PageContent& Page::LoadContent() {
  // Also lets go of content that Clip() has made stale. The reference returned holds only until a
  // later call replaces content_.
  content_ = Entry().content.lock();
  if (!content_) {
    document_->KeepAsRecent(nullptr);
    content_ = std::make_shared<PageContent>(PageContent{Interpret()});
    Entry().content = content_;
    document_->KeepAsRecent(content_);
  }
  return *content_;
}

HRESULT Page::GroupText(IContentFilter* filter, ComPtr<IPageText>& text) {
  ItemFilter items(filter);
  GlyphInput input = GatherText(LoadContent().recording->Root(), items, document_->File()->Fonts());
  // A failed filter does not stop GatherText with an error, it only leaves items out, so the
  // partial text is discarded here.
  RETURN_IF_FAILED(items.Result());
  input.toUpright = geometry_.ToUpright();
  input.visible = geometry_.box;
  text = MakePageText(input);
  return S_OK;
}

HRESULT Page::GetBox(BoxKind /*kind*/, RectD* box) { return Give(box, geometry_.box); }

HRESULT Page::GetRotation(int32_t* degrees) { return Give(degrees, geometry_.rotation); }

HRESULT Page::GetIndex(uint32_t* index) { return Give(index, index_); }

HRESULT Page::GetMatrix(Matrix* matrix) { return Give(matrix, geometry_.ToUpright()); }

HRESULT Page::GetContent(uint32_t /*access*/, IContentObject** content) {
  return ServeCancellable([&] {
    return MakeCom<ContentObject>(ContentRef::RootOf(document_, LoadContent().recording))
        .CopyTo(content);
  });
}

HRESULT Page::GetText(ITextParams* /*params*/, HostBool /*fresh*/, IPageText** text) {
  return ServeCancellable([&] {
    ComPtr<IPageText>& grouped = LoadContent().text;
    // GroupText calls LoadContent() again and gets the same content, as content_ keeps it alive,
    // so `grouped` stays valid. Text made with a filter is not stored here.
    if (!grouped) RETURN_IF_FAILED(GroupText(nullptr, grouped));
    return grouped.CopyTo(text);
  });
}

HRESULT Page::Clip(IClipRegion* region, uint32_t /*flags*/, IUnknown* /*progress*/) {
  return Serve([&] {
    if (!region) return E_POINTER;
    Entry().areas.push_back(QuadsOf(*region));
    Entry().content.reset();
    return S_OK;
  });
}

}  // namespace foliant::standalone
