/*
 * Turns the text after a selection flag into a Selection that is checked against the document.
 * ReadSelection finds the flag's row in the table and runs the reader method that the row points
 * to, on a SelectionReader made for that one call. Apart from the reading of page ranges, these
 * methods start with TakePage, which sets the page and index that the counting and message helpers
 * rely on. Text that does not fit ends in a Failure that quotes the expected syntax and the valid
 * range; a failed document call ends in one that names the file.
 */
#include "standalone/cli/selection_argument.h"

#include <algorithm>
#include <sstream>
#include <string>

#include "host/content_access.h"
#include "standalone/app/number_text.h"
#include "standalone/app/pages.h"
#include "standalone/cli/failure.h"

namespace foliant::standalone {

/// Reads the text after one flag.
class SelectionReader {
 public:
  // Holds references to its arguments, so they must outlive the reader. The page count is read
  // here because both page ranges and single page numbers are checked against it.
  SelectionReader(const SelectionArgument& argument, IDocument& document, ICoreLib& coreLib,
                  const std::filesystem::path& file)
      : argument_(argument), document_(document), coreLib_(coreLib), file_(file) {
    Require(CountPages(document_, pageCount_));
  }

  Selection Pages() {
    auto pages = ParsePageRanges(argument_.text, pageCount_);
    if (!pages) throw Invalid(ValidPages());
    return SelectedPages{std::move(*pages)};
  }

  Selection Area() {
    const auto corners = ParseNumbers<double>(TakePage());
    const RectD shown = ShownBox();
    if (corners && corners->size() == 4) {
      // Opposite corners may come in either order, as normalizing sorts them.
      const RectD area =
          RectD{(*corners)[0], (*corners)[1], (*corners)[2], (*corners)[3]}.Normalized();
      // On a page 595.3 points wide, a right edge at 596 passes, being within the slack. The
      // overlap test then refuses an area lying wholly in the slack, such as one from 595.5 to
      // 596.
      if (shown.Inflated(kSlack, kSlack).Contains(area) && !area.IsEmpty() &&
          shown.Overlaps(area)) {
        return SelectedArea{pageIndex_, area};
      }
    }
    std::ostringstream valid;
    valid << "reaches from 0,0 to " << shown.Width() << ',' << shown.Height();
    throw Invalid(ThePage() + valid.str());
  }

  Selection Text() {
    const auto numbers = ParseNumbers<uint32_t>(TakePage());
    const uint32_t available = CountCharacters();
    if (numbers && numbers->size() == 2) {
      const CharRange range{numbers->front(), numbers->back()};
      // Compares with what is left after the first character, since first + count could wrap in 32
      // bits. With 10 characters, 8,2 passes and 8,3 fails, as 2 remain. The test of first must
      // come earlier, or the subtraction itself could wrap.
      if (range.count > 0 && range.first < available && range.count <= available - range.first) {
        return SelectedText{pageIndex_, {range}};
      }
    }
    throw Invalid(ValidIndices("characters", available));
  }

  Selection Objects() {
    // This must come first: it opens the page whose objects are counted below and sets the index
    // stored in the result.
    const std::string_view list = TakePage();
    SelectedObjects objects{pageIndex_};
    for (const uint32_t index : ReadIndices(list, "objects", CountObjects())) {
      // Each index becomes a path of a single step, as only top-level items can be named.
      objects.paths.push_back({index});
    }
    return objects;
  }

  Selection Annots() {
    const std::string_view list = TakePage();
    uint32_t available = 0;
    Require(page_->GetAnnotCount(&available));
    return SelectedAnnots{pageIndex_, ReadIndices(list, "annotations", available)};
  }

 private:
  /// How far an area may pass the edge, in points, so that a page's size can be rounded up.
  static constexpr double kSlack = 1;

  void Require(HRESULT result) const {
    if (Failed(result)) throw Failure::Of(file_, "the selected page cannot be read");
  }

  Failure Invalid(const std::string& valid) const {
    std::ostringstream text;
    text << argument_.flag << ' ' << argument_.text << ": expected "
         << FindSelectionFlag(argument_.flag)->syntax << "; " << valid;
    return Failure::WrongCall(text.str());
  }

  std::string ValidPages() const {
    return file_.string() + " has pages 1 to " + std::to_string(pageCount_);
  }

  // The index counts from 0, but messages count from 1. It names the chosen page only once
  // TakePage has set it.
  std::string ThePage() const {
    return "page " + std::to_string(pageIndex_ + 1) + " of " + file_.string() + ' ';
  }

  std::string ValidIndices(const std::string& things, uint32_t count) const {
    // Without this case, count - 1 would wrap to 4294967295.
    if (count == 0) return ThePage() + "has no " + things;
    return ThePage() + "has " + things + " 0 to " + std::to_string(count - 1);
  }

  /// Opens the page before the colon, and gives what follows it.
  std::string_view TakePage() {
    const std::vector<std::string_view> halves = Split(argument_.text, ':');
    // A number that cannot be read becomes 0, which the next test refuses because pages count from
    // 1. For "2:0,5" the page index becomes 1 and "0,5" is returned.
    const uint32_t number = ParseNumber<uint32_t>(halves.front()).value_or(0);
    if (halves.size() != 2 || number < 1 || number > pageCount_) throw Invalid(ValidPages());
    pageIndex_ = number - 1;
    Require(OpenPage(document_, pageIndex_, page_));
    return halves.back();
  }

  std::vector<uint32_t> ReadIndices(std::string_view list, const std::string& things,
                                    uint32_t available) const {
    auto indices = ParseNumbers<uint32_t>(list);
    // Checking the largest index covers the whole list, as unsigned numbers have no lower bound to
    // break. With nothing available, even index 0 is refused.
    if (!indices || std::ranges::max(*indices) >= available) {
      throw Invalid(ValidIndices(things, available));
    }
    return std::move(*indices);
  }

  // Maps the visible box through the page's matrix, so that areas are measured on the page as
  // shown. Where that matrix makes a quarter turn, width and height change places.
  RectD ShownBox() const {
    RectD box;
    Matrix toShown;
    Require(page_->GetBox(BoxKind::Visible, &box));
    Require(page_->GetMatrix(&toShown));
    return toShown.MapBoundsD(box);
  }

  uint32_t CountCharacters() const {
    ComPtr<ITextParams> params;
    Require(coreLib_.CreateTextParams(ITextParams::kVersion, params.Put()));
    Require(params->SetFlags(ITextParams::kForSelection));
    ComPtr<IPageText> text;
    Require(page_->GetText(params.Get(), kHostFalse, text.Put()));
    uint32_t count = 0;
    // A page that yields no text object counts as having 0 characters, so that Text reports it as
    // having none instead of failing to read it.
    if (text) Require(text->GetCharCount(&count));
    return count;
  }

  uint32_t CountObjects() const {
    ComPtr<IContentObject> content;
    Require(page_->GetContent(kReadContent, content.Put()));
    ComPtr<IItemList> items;
    uint32_t count = 0;
    if (content) Require(OpenItems(*content, items, count));
    return count;
  }

  const SelectionArgument& argument_;
  IDocument& document_;
  ICoreLib& coreLib_;
  const std::filesystem::path& file_;
  uint32_t pageCount_ = 0;
  uint32_t pageIndex_ = 0;
  ComPtr<IPage> page_;
};

// The syntax is quoted in messages and the last member does the reading. A further row also needs
// the array size raised here and in the header's declaration.
const std::array<SelectionFlag, 5> kSelectionFlags{{
    {"--pages", "N,FIRST-LAST,...", "pages, such as 1-3,7", &SelectionReader::Pages},
    {"--area", "PAGE:X0,Y0,X1,Y1", "points from the lower left corner of the page as shown",
     &SelectionReader::Area},
    {"--text", "PAGE:FIRST,COUNT", "characters in reading order", &SelectionReader::Text},
    {"--objects", "PAGE:I,J,...", "top-level content items in painting order",
     &SelectionReader::Objects},
    {"--annots", "PAGE:I,J,...", "places in the page's annotation list; DOCX and PPTX",
     &SelectionReader::Annots},
}};

const SelectionFlag* FindSelectionFlag(std::string_view flag) {
  const auto found = std::ranges::find(kSelectionFlags, flag, &SelectionFlag::flag);
  return found == kSelectionFlags.end() ? nullptr : &*found;
}

Selection ReadSelection(const SelectionArgument& argument, IDocument& document, ICoreLib& coreLib,
                        const std::filesystem::path& file) {
  SelectionReader reader(argument, document, coreLib, file);
  // The flag must be one from the table, since the lookup's result is dereferenced directly.
  return (reader.*FindSelectionFlag(argument.flag)->read)();
}

}  // namespace foliant::standalone
