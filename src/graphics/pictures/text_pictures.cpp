/*
 * Makes pictures of the items that draw a range of characters. The characters are traced to their
 * items, which are grouped by the chain of forms they sit in, because one picture can only be made
 * from items of a single content. For each group EnterForms carries matrix, clip and opacity down
 * the chain, the clip is narrowed to the text's box, and MakePicture renders what is left. Each
 * resulting picture gets the whole text as its description.
 */
#include "graphics/pictures/text_pictures.h"

#include <algorithm>

#include "host/content_access.h"
#include "host/host_call.h"

namespace foliant {
namespace {

/// In points: the ink of a glyph may reach this far past its line's box.
constexpr float kInkMargin = 1;

/// The characters in their order, with a space where one line ends and the next begins.
HRESULT DescribeChars(IPageText& text, IndexRange chars, U16String& description) {
  std::optional<uint32_t> line;
  for (uint32_t index = chars.first; index < chars.first + chars.count; ++index) {
    char16_t code = 0;
    GlyphInfo glyph;
    RETURN_IF_FAILED(text.GetCharCode(index, &code));
    RETURN_IF_FAILED(text.GetGlyph(index, &glyph));
    // A space goes in only where the line changes and the text does not already end in one: "ab"
    // on one line and "cd" on the next become "ab cd".
    if (line && *line != glyph.hostLine && !description.empty() && description.back() != u' ')
      description += u' ';
    line = glyph.hostLine;
    description += code;
  }
  return S_OK;
}

/// The drawing items by the form items that lead to them, each list ascending as they are painted.
HRESULT GroupItemPaths(Job& job, IPageText& text, IndexRange chars,
                       Map<Vector<uint32_t>, Vector<uint32_t>>& groups) {
  // The last index is inclusive, so `chars` must not be empty; a count of 0 would wrap around.
  Array<ItemPath> paths;
  RETURN_IF_FAILED(job.contentServices->GetCharItemPaths(&text, chars.first,
                                                         chars.first + chars.count - 1, &paths));
  for (const ItemPath& path : paths) {
    if (path.IsEmpty()) continue;
    // All but the last index lead through forms. The path {2, 5, 7} puts item 7 under the key {2,
    // 5}, and a path of one index goes under the empty key, the starting level itself.
    Vector<uint32_t>& items = groups[Vector<uint32_t>(path.begin(), path.end() - 1)];
    items.push_back(*(path.end() - 1));
  }
  for (auto& [forms, items] : groups) {
    // One item often draws many characters and is then listed once for each, so repeats are
    // removed; unique needs the sorted order for that.
    std::sort(items.begin(), items.end());
    items.erase(std::unique(items.begin(), items.end()), items.end());
  }
  return S_OK;
}

}  // namespace

HRESULT EnterForms(const ContentLevel& level, std::span<const uint32_t> forms,
                   ContentLevel& inner) {
  inner = {.content = level.content,
           .matrix = level.matrix,
           .clip = level.clip,
           .opacity = level.opacity};
  // Each round goes one form deeper and replaces `inner`. With no forms the result is the starting
  // level without its selection.
  for (const uint32_t index : forms) {
    ComPtr<IContentItem> item;
    RETURN_IF_FAILED(GetItemAt(*inner.content, index, item));
    FormContent form;
    if (Ask(*item, &IContentItem::GetType) == ItemKind::Form)
      RETURN_IF_FAILED(OpenFormItem(*inner.content, *item, form));
    // An item that is no form, or a form without content, ends the walk with success, and the
    // caller must check for null content.
    if (!form.content) {
      inner.content = nullptr;
      return S_OK;
    }
    const RectF formBox = Ask(*form.form, &IForm::GetBBox).As<float>().Normalized();
    // The matrix grows from the inside out, form space first. The clip goes the other way, through
    // the inverse, and is then cut to the form's own box.
    inner = {.content = form.content,
             .matrix = form.matrix.Concat(inner.matrix),
             .clip = form.matrix.Invert().MapBounds(inner.clip).Intersection(formBox),
             .opacity = inner.opacity};
  }
  return S_OK;
}

HRESULT MakeTextPictures(Page& page, PictureStore& store, IPageText& text,
                         const ContentLevel& level, IndexRange chars, const RectF& box,
                         Vector<Picture>& pictures) {
  if (chars.count == 0 || !level.content) return S_OK;
  Map<Vector<uint32_t>, Vector<uint32_t>> groups;
  U16String description;
  RETURN_IF_FAILED(GroupItemPaths(page.job, text, chars, groups));
  RETURN_IF_FAILED(DescribeChars(text, chars, description));
  // The box is in page space, so each group maps it back through its inverted matrix before
  // cutting its clip.
  const RectF shown = box.Inflated(kInkMargin, kInkMargin);
  for (const auto& [forms, items] : groups) {
    ContentLevel inner;
    RETURN_IF_FAILED(EnterForms(level, forms, inner));
    // A group that cannot be reached, is clipped away or yields no picture is skipped, and the
    // others still get theirs.
    if (!inner.content) continue;
    // Another line may share the items: only what lies in the box is the text's.
    inner.clip = inner.clip.Intersection(inner.matrix.Invert().MapBounds(shown));
    if (inner.clip.IsEmpty()) continue;
    std::optional<Picture> picture;
    RETURN_IF_FAILED(MakePicture(page, store, inner, ItemKind::Text, items, picture));
    if (!picture) continue;
    picture->description = description;
    pictures.push_back(std::move(*picture));
  }
  return S_OK;
}

}  // namespace foliant
