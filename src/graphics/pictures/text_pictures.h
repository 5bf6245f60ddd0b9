#pragma once

// Text that a reader cannot show as the PDF draws it, such as mirrored glyphs: a text box can be
// turned, but readers never mirror its glyphs, so the glyphs become pictures that keep the text.

#include "analysis/page_text.h"
#include "graphics/pictures/picture.h"

namespace foliant {

/// Whether `toPage` draws text mirrored: what a reader cannot show of text in a box.
inline bool DrawsMirrored(const Matrix& toPage) { return toPage.Determinant() < 0; }

/// The level of the content that the form items of `forms` lead to from `level`, one after the
/// other. Its content is null where one of them shows no form.
HRESULT EnterForms(const ContentLevel& level, std::span<const uint32_t> forms, ContentLevel& inner);

/// The items that draw the characters `chars` of `text`, at `level`, rendered at their place and
/// cut to `box`, which is in page space: a picture for each content that holds such items, with
/// the characters as its description.
HRESULT MakeTextPictures(Page& page, PictureStore& store, IPageText& text,
                         const ContentLevel& level, IndexRange chars, const RectF& box,
                         Vector<Picture>& pictures);

}  // namespace foliant
