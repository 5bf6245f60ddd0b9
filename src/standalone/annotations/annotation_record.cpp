/*
 * Turns the annotation dictionaries of a PDF page into plain records that need no further parsing.
 * ReadAnnotations walks the page's list and has ReadAnnotation build a record from each
 * dictionary, with helpers for names, texts, colours, quads and action chains. Places go through
 * the fromPdf matrix on the way, so the records hold user space only. Each entry is read in an
 * attempt of its own, so a broken one costs only itself.
 */
#include "standalone/annotations/annotation_record.h"

#include <algorithm>
#include <array>

#include "standalone/atom_table.h"
#include "standalone/pdf/engine_geometry.h"
#include "utility/numeric.h"
#include "utility/text/utf.h"

namespace foliant::standalone {
namespace {

// The kinds that are not markup. IsMarkup counts whatever is missing here as markup, including
// kinds it has never heard of.
constexpr std::array<std::u16string_view, 10> kPlainKinds{
    u"Link",        u"Popup",   u"Widget",    u"Movie", u"Screen",
    u"PrinterMark", u"TrapNet", u"Watermark", u"3D",    u"RichMedia"};
/// An action can name the next, and so on in a circle.
constexpr size_t kMaxActions = 16;
constexpr int kNumbersPerQuad = 8;

Atom ReadKind(pdf_obj* dictionary, const char* key) {
  return InternAtom(ToUtf16(Call(pdf_to_name, Lookup(dictionary, key))));
}

std::string ReadText(pdf_obj* dictionary, const char* key) {
  return Call(pdf_to_text_string, Lookup(dictionary, key));
}

/// Grey, RGB or CMYK by the number of its components.
std::optional<ColorRef> ReadColor(pdf_obj* components) {
  const auto at = [components](int index) { return Call(pdf_array_get_real, components, index); };
  const auto pack = [](float red, float green, float blue) {
    // Red ends up in the lowest byte, as ColorRef wants it: red 1, green 0.2 and blue 0 become
    // 255, 51 and 0, packed as 0x0033FF.
    const auto level = [](float share) -> ColorRef { return Round<uint8_t>(share * 255); };
    return level(red) | level(green) << 8 | level(blue) << 16;
  };
  switch (Call(pdf_array_len, components)) {
    case 1: return pack(at(0), at(0), at(0));
    case 3: return pack(at(0), at(1), at(2));
    // Black is taken off every channel along with the ink opposite to it: cyan 0.2 with black 0.3
    // leaves red at 0.5.
    case 4: return pack(1 - at(0) - at(3), 1 - at(1) - at(3), 1 - at(2) - at(3));
    // An empty array, which stands for a transparent annotation, ends here as well.
    default: return std::nullopt;
  }
}

std::vector<Quad> ReadQuads(pdf_obj* numbers, const Matrix& fromPdf) {
  std::vector<Quad> quads;
  // Numbers left over after the last full eight are ignored: twenty numbers give two quads, as a
  // third would need twenty-four.
  for (int first = 0; first + kNumbersPerQuad <= Call(pdf_array_len, numbers);
       first += kNumbersPerQuad) {
    const auto point = [&](int corner) {
      return fromPdf.Map(PointF{Call(pdf_array_get_real, numbers, first + 2 * corner),
                                Call(pdf_array_get_real, numbers, first + 2 * corner + 1)});
    };
    // In a Z such as (0,10), (10,10), (0,0), (10,0), both edges run to the right and their dot
    // product is 100, so the last two corners change places and the outline goes round. Corners
    // that already go round give a negative product and stay.
    Quad quad{point(0), point(1), point(2), point(3)};
    // Most writers give the corners in the shape of a Z; some go round, as ours do.
    if (Dot(quad.p1 - quad.p0, quad.p3 - quad.p2) > 0) std::swap(quad.p2, quad.p3);
    quads.push_back(quad);
  }
  return quads;
}

std::vector<ActionRecord> ReadActions(pdf_obj* action) {
  std::vector<ActionRecord> actions;
  // Ends at the first thing that is no dictionary, normally a missing Next, or at the limit, which
  // is what stops a circle.
  while (Call(pdf_is_dict, action) && actions.size() < kMaxActions) {
    // A URI is bytes, which modern writers mean as UTF-8; others write it as a text string.
    const std::string_view bytes = Call(pdf_to_str_buf, Lookup(action, "URI"));
    // The two bytes are the mark of a UTF-16 text string, which ReadText converts to UTF-8. Other
    // bytes are kept unchanged.
    actions.push_back({ReadKind(action, "S"), bytes.starts_with("\xFE\xFF")
                                                  ? ReadText(action, "URI")
                                                  : std::string(bytes)});
    action = Lookup(action, "Next");
    // Of several next actions only the first is followed, so the record holds a single chain and
    // not a tree.
    if (Call(pdf_is_array, action)) action = Call(pdf_array_get, action, 0);
  }
  return actions;
}

AnnotationRecord ReadAnnotation(pdf_document* document, pdf_obj* object, const Matrix& fromPdf) {
  AnnotationRecord record{
      .object = ObjectRef::Keep(object),
      .kind = ReadKind(object, "Subtype"),
      .rect = fromPdf.MapBoundsD(ToRect(Call(pdf_to_rect, Lookup(object, "Rect")))),
      .flags = static_cast<uint32_t>(Call(pdf_to_int, Lookup(object, "F"))),
      .inHiddenLayer = Call(pdf_is_ocg_hidden, document, static_cast<pdf_obj*>(nullptr), "View",
                            Lookup(object, "OC")) != 0,
      .contents = ReadText(object, "Contents"),
      .author = ReadText(object, "T"),
      .date = ReadText(object, "M"),
      .color = ReadColor(Lookup(object, "C")),
      .quads = ReadQuads(Lookup(object, "QuadPoints"), fromPdf),
      .actions = ReadActions(Lookup(object, "A"))};
  if (record.date.empty()) record.date = ReadText(object, "CreationDate");
  // Needs the rectangle read above. Code that goes through the quads, such as the link regions,
  // thus finds at least one area.
  if (record.quads.empty()) record.quads = {Quad::FromRect(record.rect.As<float>())};
  return record;
}

}  // namespace

bool AnnotationRecord::Is(std::u16string_view kindName) const { return AtomName(kind) == kindName; }

bool AnnotationRecord::IsMarkup() const {
  return std::ranges::count(kPlainKinds, AtomName(kind)) == 0;
}

bool AnnotationRecord::IsVisible() const {
  return !inHiddenLayer && (flags & (PDF_ANNOT_IS_HIDDEN | PDF_ANNOT_IS_NO_VIEW)) == 0;
}

std::vector<AnnotationRecord> ReadAnnotations(pdf_document* document, pdf_obj* page,
                                              const Matrix& fromPdf) {
  pdf_obj* list = nullptr;
  int count = 0;
  // When the list itself cannot be read, the count stays 0 and the page has no annotations.
  Attempt([&] {
    list = Lookup(page, "Annots");
    count = Call(pdf_array_len, list);
  });
  std::vector<AnnotationRecord> records;
  for (int index = 0; index < count; ++index) {
    // The record is added only once it has been read in full. Skipped entries leave no gap, so an
    // index into the records can be lower than the place in the PDF's own array: if entry 1 of
    // three fails, entry 2 becomes record 1.
    Attempt([&] {
      pdf_obj* object = Call(pdf_array_get, list, index);
      if (Call(pdf_is_dict, object)) records.push_back(ReadAnnotation(document, object, fromPdf));
    });
  }
  return records;
}

}  // namespace foliant::standalone
