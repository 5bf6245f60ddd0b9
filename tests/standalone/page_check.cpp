// Checks the stand-in host against PDFs that nobody here wrote:
//
//   page-check [--missing] FOLDER|PDF...
//
// For each PDF, the share of the words that pdftotext finds which the host's page text holds too,
// and of their letters and digits, which stay when words are only cut or joined otherwise; and the
// share of pixels in which drawing all of a page's items differs from the engine's own picture of
// the page's content, as a mean and for the worst page. One row per document. Exits 1 when a
// document falls short of kEnoughWords or kMostDifferingPixels, or cannot be read. --missing lists
// the words that are not found.

#include <algorithm>
#include <cstdio>
#include <cwctype>
#include <filesystem>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "standalone/pdf/content_object.h"
#include "standalone/pdf/open_document.h"
#include "standalone/pdf/render.h"
#include "support/program_output.h"
#include "utility/text/utf.h"

namespace foliant::test {
namespace {

namespace fs = std::filesystem;
using standalone::Call;
using standalone::PixmapRef;

/// What a document must reach to pass.
constexpr double kEnoughWords = 0.99;
constexpr double kMostDifferingPixels = 0.001;
/// Pixels per point: 72 dots per inch.
constexpr double kScale = 1;
/// A channel may differ by this much where two ways of drawing round an edge apart.
constexpr int kChannelTolerance = 3;

/// Words as letters and digits only, so that punctuation and how it attaches do not count.
using WordCount = std::map<std::u16string, int>;

/// Ligatures that the host spells out and pdftotext may not.
std::u16string_view Spelled(std::u16string_view code) {
  static constexpr std::u16string_view kLigatures[] = {u"ff",  u"fi", u"fl", u"ffi",
                                                       u"ffl", u"st", u"st"};
  if (code[0] >= 0xFB00 && code[0] <= 0xFB06) return kLigatures[code[0] - 0xFB00];
  return code;
}

/// Latin letters without their accents, which pdftotext may give as marks of their own.
std::u16string_view Unaccented(std::u16string_view code) {
  static constexpr char16_t kFirst = 0xC0;
  static constexpr std::u16string_view kBases =
      u"AAAAAAACEEEEIIIIDNOOOOOxOUUUUYTsaaaaaaaceeeeiiiidnoooooxouuuuyty"
      u"AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIiIiJjKkkLlLlLlLlLl"
      u"NnNnNnnNnOoOoOoOoRrRrRrSsSsSsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs";
  static_assert(kBases.size() == 0x180 - kFirst);
  if (code[0] < kFirst || code[0] >= kFirst + kBases.size()) return Spelled(code);
  return kBases.substr(code[0] - kFirst, 1);
}

/// Marks that pdftotext sets around text of the other direction.
bool IsDirectionMark(char32_t code) {
  return code == 0x200E || code == 0x200F || (code >= 0x202A && code <= 0x202E) ||
         (code >= 0x2066 && code <= 0x2069);
}

/// Marks that combine with the letter before; pdftotext may set them apart.
bool IsCombiningMark(char32_t code) {
  static constexpr std::pair<char32_t, char32_t> kRanges[] = {
      {0x0300, 0x036F}, {0x0591, 0x05C7}, {0x0610, 0x061A}, {0x064B, 0x065F}, {0x0670, 0x0670},
      {0x06D6, 0x06ED}, {0x08D3, 0x08FF}, {0x1DC0, 0x1DFF}, {0x20D0, 0x20FF}, {0xFE20, 0xFE2F}};
  return std::ranges::any_of(
      kRanges, [code](const auto& range) { return code >= range.first && code <= range.second; });
}

/// Right to left letters are compared as a set: pdftotext lists them as drawn.
bool IsRightToLeft(char16_t code) {
  return (code >= 0x0590 && code <= 0x08FF) || (code >= 0xFB1D && code <= 0xFEFC);
}

void Count(std::u16string word, WordCount& words) {
  if (word.empty()) return;
  if (std::ranges::any_of(word, IsRightToLeft)) std::ranges::sort(word);
  ++words[word];
}

WordCount WordsOf(std::string_view utf8) {
  WordCount words;
  std::u16string word;
  const U16String text = ToUtf16(utf8);
  for (size_t i = 0; i < text.size(); ++i) {
    const bool paired = text[i] >= 0xD800 && text[i] < 0xDC00 && i + 1 < text.size();
    const std::u16string_view units = std::u16string_view(text).substr(i, paired ? 2 : 1);
    const char32_t code =
        paired ? 0x10000 + ((text[i] - 0xD800) << 10) + (text[i + 1] - 0xDC00) : text[i];
    i += units.size() - 1;
    if (std::iswspace(static_cast<wint_t>(code)) || IsDirectionMark(code)) {
      Count(std::exchange(word, {}), words);
    } else if (std::iswalnum(static_cast<wint_t>(code)) && !IsCombiningMark(code)) {
      word += Unaccented(units);
    }
  }
  Count(word, words);
  return words;
}

/// Also lists, when asked to, the words that are wanted and not found.
int Shared(const WordCount& wanted, const WordCount& found, bool listMissing) {
  int shared = 0;
  for (const auto& [word, count] : wanted) {
    const auto match = found.find(word);
    const int matched = match == found.end() ? 0 : std::min(count, match->second);
    shared += matched;
    if (listMissing && matched < count) {
      std::printf("  missing %dx %s\n", count - matched, ToUtf8(word).c_str());
    }
  }
  return shared;
}

/// Each letter and digit as a word of its own: what is left when words are cut or joined otherwise.
WordCount LettersOf(const WordCount& words) {
  WordCount letters;
  for (const auto& [word, count] : words) {
    for (const char16_t unit : word) letters[std::u16string(1, unit)] += count;
  }
  return letters;
}

int Total(const WordCount& words) {
  return std::accumulate(words.begin(), words.end(), 0,
                         [](int sum, const auto& entry) { return sum + entry.second; });
}

/// pdftotext's text of each page.
std::vector<std::string> EnginePages(const fs::path& pdf) {
  const std::optional<std::string> text =
      OutputOf({"pdftotext", "-q", "-enc", "UTF-8", "-cropbox", pdf, "-"});
  std::vector<std::string> pages;
  if (!text) return pages;
  size_t start = 0;
  for (size_t end; (end = text->find('\f', start)) != std::string::npos; start = end + 1) {
    pages.push_back(text->substr(start, end - start));
  }
  return pages;
}

/// Whether a line ends in a hyphen that pdftotext takes away, joining the word's halves.
bool EndsHyphenated(std::u16string_view line) {
  return line.size() >= 2 && (line.back() == u'-' || line.back() == u'\u00AD');
}

/// The text of a paragraph's lines, with its hyphenated words joined.
std::u16string ParagraphText(IPageText& text, const HostParagraphInfo& paragraph) {
  std::u16string units;
  for (uint32_t i = paragraph.firstLine; i < paragraph.firstLine + paragraph.lineCount; ++i) {
    HostLineInfo line;
    text.GetLine(i, &line);
    const size_t start = units.size();
    for (uint32_t c = line.firstChar; c < line.firstChar + line.charCount; ++c) {
      char16_t unit = 0;
      text.GetCharCode(c, &unit);
      units += unit;
    }
    if (EndsHyphenated(std::u16string_view(units).substr(start))) {
      units.pop_back();
    } else {
      units += u'\n';
    }
  }
  return units + u'\n';
}

/// The page text as the plug-in reads it: by blocks, paragraphs and lines.
std::string HostText(IPage& page) {
  ComPtr<IPageText> text;
  uint32_t blocks = 0;
  if (Failed(page.GetText(nullptr, kHostFalse, text.Put())) || Failed(text->GetBlockCount(&blocks)))
    return {};
  std::u16string units;
  for (uint32_t b = 0; b < blocks; ++b) {
    ComPtr<ITextBlock> block;
    uint32_t paragraphs = 0;
    if (Failed(text->GetBlock(b, block.Put())) || Failed(block->GetParagraphCount(&paragraphs)))
      continue;
    for (uint32_t p = 0; p < paragraphs; ++p) {
      HostParagraphInfo paragraph;
      if (Succeeded(block->GetParagraph(p, &paragraph))) units += ParagraphText(*text, paragraph);
    }
  }
  return std::string(ToUtf8(units));
}

/// The engine's own picture of the page's content, without its annotations.
PixmapRef EnginePicture(fz_document* document, uint32_t index) {
  const standalone::PageRef page(Call(fz_load_page, document, static_cast<int>(index)));
  const fz_matrix scale = fz_scale(kScale, kScale);
  const fz_irect area = fz_round_rect(fz_transform_rect(Call(fz_bound_page, page.Get()), scale));
  PixmapRef picture(
      Call(fz_new_pixmap_with_bbox, fz_device_rgb(standalone::Engine()), area, nullptr, 1));
  Call(fz_clear_pixmap, picture.Get());
  const standalone::DeviceRef device(Call(fz_new_draw_device, scale, picture.Get()));
  Call(fz_run_page_contents, page.Get(), device.Get(), scale, static_cast<fz_cookie*>(nullptr));
  Call(fz_close_device, device.Get());
  return picture;
}

/// The share of pixels in which all items of the page, drawn by the host, differ from the engine's
/// own picture of it.
double PixelDifference(IDocument& document, IPage& page, uint32_t index) {
  const PixmapRef own =
      EnginePicture(&standalone::Document::From(document).File()->Get()->super, index);

  ComPtr<IContentObject> object;
  if (Failed(page.GetContent(kReadContent, object.Put()))) return 1;
  const standalone::Content& content = *standalone::ContentObject::From(*object).content;
  std::vector<uint32_t> all(content.items.size());
  std::iota(all.begin(), all.end(), 0);

  Matrix toUpright;
  RectD box;
  page.GetMatrix(&toUpright);
  page.GetBox(BoxKind::Visible, &box);
  const double height = toUpright.MapBoundsD(box).Height();
  const Matrix toPixels = toUpright.Concat(Matrix{1, 0, 0, -1, 0, height})
                              .Concat(Matrix::Scaling(kScale, kScale))
                              .Concat(Matrix::Translation(-own->x, -own->y));
  const PixmapRef ours = standalone::MakeCanvas(own->w, own->h);
  standalone::ItemFilter everything(nullptr);
  standalone::DrawItems(content, all, everything, toPixels, *ours);

  int differing = 0;
  for (int y = 0; y < own->h; ++y) {
    const unsigned char* a = own->samples + y * own->stride;
    const unsigned char* b = ours->samples + y * ours->stride;
    for (int x = 0; x < own->w * own->n; x += own->n) {
      bool differs = false;
      for (int channel = 0; channel < own->n; ++channel) {
        differs = differs || std::abs(a[x + channel] - b[x + channel]) > kChannelTolerance;
      }
      differing += differs ? 1 : 0;
    }
  }
  return static_cast<double>(differing) / (static_cast<double>(own->w) * own->h);
}

struct Figures {
  uint32_t pages = 0;
  int words = 0;  ///< Those of pdftotext.
  double wordShare = 1;
  double letterShare = 1;
  double meanPixels = 0;
  double worstPixels = 0;
  uint32_t worstPage = 0;
};

Figures Check(const fs::path& pdf, bool listMissing) {
  const standalone::OpenedDocument opened = standalone::OpenDocument(pdf);
  if (!opened.document) throw std::runtime_error(opened.problem);
  ComPtr<IPageList> pages;
  Figures figures;
  opened.document->GetPages(pages.Put());
  pages->GetCount(&figures.pages);
  const std::vector<std::string> engineText = EnginePages(pdf);
  if (engineText.size() != figures.pages) throw std::runtime_error("pdftotext failed");

  int sharedWords = 0;
  int sharedLetters = 0;
  int letters = 0;
  for (uint32_t i = 0; i < figures.pages; ++i) {
    ComPtr<IPage> page;
    if (Failed(pages->GetPage(i, page.Put()))) throw std::runtime_error("a page cannot be read");
    const WordCount wanted = WordsOf(engineText[i]);
    if (listMissing) std::printf("%s, page %u\n", pdf.filename().c_str(), i + 1);
    const WordCount found = WordsOf(HostText(*page));
    sharedWords += Shared(wanted, found, listMissing);
    sharedLetters += Shared(LettersOf(wanted), LettersOf(found), false);
    figures.words += Total(wanted);
    letters += Total(LettersOf(wanted));
    const double pixels = PixelDifference(*opened.document, *page, i);
    figures.meanPixels += pixels / figures.pages;
    if (pixels > figures.worstPixels) {
      figures.worstPixels = pixels;
      figures.worstPage = i + 1;
    }
  }
  if (figures.words > 0) {
    figures.wordShare = static_cast<double>(sharedWords) / figures.words;
    figures.letterShare = static_cast<double>(sharedLetters) / letters;
  }
  return figures;
}

std::vector<fs::path> PdfsIn(const std::vector<fs::path>& places) {
  std::vector<fs::path> pdfs;
  for (const fs::path& place : places) {
    if (!fs::is_directory(place)) {
      pdfs.push_back(place);
      continue;
    }
    for (const auto& entry : fs::directory_iterator(place)) {
      if (entry.path().extension() == ".pdf") pdfs.push_back(entry.path());
    }
  }
  std::ranges::sort(pdfs);
  return pdfs;
}

int Run(const std::vector<fs::path>& places, bool listMissing) {
  bool allPass = true;
  std::printf("%-40s %5s %6s %7s %7s %9s %9s %4s\n", "document", "pages", "words", "found",
              "letters", "pixels", "worst", "page");
  for (const fs::path& pdf : PdfsIn(places)) {
    try {
      const Figures figures = Check(pdf, listMissing);
      const bool passes =
          figures.wordShare >= kEnoughWords && figures.worstPixels <= kMostDifferingPixels;
      std::printf("%-40s %5u %6d %7.4f %7.4f %9.6f %9.6f %4u%s\n", pdf.filename().c_str(),
                  figures.pages, figures.words, figures.wordShare, figures.letterShare,
                  figures.meanPixels, figures.worstPixels, figures.worstPage,
                  passes ? "" : "  short");
      allPass = allPass && passes;
    } catch (const std::exception& error) {
      std::printf("%-40s %s\n", pdf.filename().c_str(), error.what());
      allPass = false;
    }
  }
  return allPass ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace
}  // namespace foliant::test

int main(int count, char** arguments) {
  const bool listMissing = count > 1 && std::string_view(arguments[1]) == "--missing";
  if (count < 2 + (listMissing ? 1 : 0)) {
    std::fprintf(stderr, "Usage: page-check [--missing] FOLDER|PDF...\n");
    return 2;
  }
  std::setlocale(LC_CTYPE, "C.UTF-8");
  return foliant::test::Run({arguments + 1 + (listMissing ? 1 : 0), arguments + count},
                            listMissing);
}
