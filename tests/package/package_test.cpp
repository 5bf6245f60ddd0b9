/*
 * Writes packages into a temporary folder and reads them back with a separate reader, which
 * reports content types, relationships and faults. A test opens the package, puts parts into it
 * through streams and closes it; Close is where an incomplete package is reported. The failure
 * tests also look into the folder, since a package that fails must leave no file behind. The last
 * tests take the path and ZIP helpers on their own.
 */
#include "package/package.h"

#include <gmock/gmock.h>

#include <functional>
#include <random>
#include <string>

#include "package/part_name.h"
#include "package/zip_records.h"
#include "package/zip_writer.h"
#include "platform/file.h"
#include "support/package_reader.h"
#include "support/temp_folder.h"
#include "support/zip_reader.h"

namespace foliant {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// The seed is fixed, so each run and each call gives the same bytes, and data this random hardly
// gets smaller by deflating.
std::string Noise(size_t size) {
  std::minstd_rand random(1);
  std::string noise(size, '\0');
  for (char& byte : noise) byte = static_cast<char>(random() >> 8);
  return noise;
}

class PackageTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(PackageLibraryInit(), S_OK); }
  // The hook is global, so it is removed here to keep it from failing the writes of the next test.
  void TearDown() override {
    platform::SetWriteHook(nullptr);
    PackageLibraryCleanup();
  }

  /// A package with a main part.
  void Open() {
    ASSERT_EQ(PackageOpen(folder_.WidePath("Zoë.docx"), package_), S_OK);
    PackageRegisterExtension(*package_, "xml", "application/xml");
    PackageRegisterExtension(*package_, "png", "image/png");
    main_ = Put("word/document.xml", "<main/>");
    // With nullptr as its source, the relationship belongs to the package itself and not to a
    // part.
    PackageAddRelation(*package_, nullptr, "main", main_, "urn:main");
  }

  PartStream Begin(std::string_view name, std::string_view type = {}) {
    return PackageOpenPartStream(*package_, PackageCreatePart(*package_, name, type));
  }

  Part* Put(std::string_view name, std::string_view content, std::string_view type = {}) {
    PartStream stream = Begin(name, type);
    PackageWrite(*stream, content);
    PackageCloseStream(std::move(stream));
    // The stream was given up by closing it, so the part is looked up again by name.
    return PackageFindPart(*package_, name);
  }

  // Moving leaves package_ empty, so a test may call Open again in a loop.
  HRESULT Close() { return PackageClose(std::move(package_)); }
  test::PackageReader Read() const { return test::PackageReader(folder_.Path("Zoë.docx")); }

  // Declared before package_ and therefore destroyed after it, so the folder outlives a package
  // that is still open.
  test::TempFolder folder_;
  OwnedPackage package_;
  Part* main_ = nullptr;
};

TEST_F(PackageTest, KeepsTypesAndRelationships) {
  const std::string uri = "https://example.org/é?a='1'&b=\"<2>\"";
  Open();
  Part* theme = Put("/word/theme/theme1.xml", "<theme/>", "theme+xml");
  // The leading slash makes no difference, and creating a part that exists returns the same one.
  EXPECT_EQ(PackageCreatePart(*package_, "word/theme/theme1.xml"), theme);
  EXPECT_TRUE(PackageAddRelation(*package_, main_, "rId1", theme, "urn:theme"));
  // Ids are unique per source, so rId1 may be used again from another part. The second rId2 of the
  // main part below is refused.
  EXPECT_TRUE(PackageAddRelation(*package_, theme, "rId1", main_, "urn:back"));
  EXPECT_TRUE(PackageAddExternalRelation(*package_, main_, "rId2", uri, "urn:link"));
  EXPECT_FALSE(PackageAddRelation(*package_, main_, "rId2", theme, "urn:again"));
  EXPECT_FALSE(PackageAddRelation(*package_, main_, "rId3", nullptr, "urn:nothing"));
  ASSERT_EQ(Close(), S_OK);

  const test::PackageReader package = Read();
  EXPECT_THAT(package.Faults(), IsEmpty());
  EXPECT_EQ(package.ContentType("word/document.xml"), "application/xml");
  EXPECT_EQ(package.ContentType("word/theme/theme1.xml"), "theme+xml");
  // The exact list also shows that the refused relationships were not written.
  EXPECT_THAT(package.Xml("word/_rels/document.xml.rels").Values("//@Target"),
              ElementsAre("theme/theme1.xml", uri));
  EXPECT_THAT(package.Content("word/_rels/document.xml.rels"), HasSubstr("&apos;1&apos;&amp;"));
  EXPECT_EQ(package.Target("word/theme/theme1.xml", "rId1"), "word/document.xml");
}

TEST_F(PackageTest, WritesLargePartsSideBySide) {
  const std::string noise = Noise(3'000'000);
  Open();
  PartStream picture = Begin("media/a.png");
  PartStream font = Begin("fonts/a.bin", "font");
  PartStream text = Begin("text.xml");
  std::string expectedText;
  // Three streams take turns in pieces of 100 bytes and are closed in another order than they were
  // opened, so their contents must not mix.
  for (size_t at = 0; at < noise.size(); at += 100) {
    PackageWrite(*picture, noise.substr(at, 100));
    PackageWrite(*font, noise.substr(at, 100));
    PackageWrite(*text, "<p>the same words</p>");
    expectedText += "<p>the same words</p>";
  }
  for (PartStream* stream : {&font, &text, &picture}) PackageCloseStream(std::move(*stream));
  ASSERT_EQ(Close(), S_OK);

  const test::PackageReader package = Read();
  // Compared inside EXPECT_TRUE so that a failure does not print megabytes.
  EXPECT_TRUE(package.Content("media/a.png") == noise);
  EXPECT_TRUE(package.Content("fonts/a.bin") == noise);
  EXPECT_TRUE(package.Content("text.xml") == expectedText);
  // The noise may take its 6,000,000 bytes, which leaves 630,000 / 20 = 31,500 for the text and
  // the archive's own records. The text therefore has to be deflated.
  EXPECT_LT(file_size(folder_.Path("Zoë.docx")), 2 * noise.size() + expectedText.size() / 20);
}

TEST_F(PackageTest, ADroppedPartLeavesNoTraceAndFreesItsName) {
  Open();
  PartStream stream = Begin("font.xml", "font");
  Part* dropped = PackageFindPart(*package_, "font.xml");
  PackageWrite(*stream, "<half");
  // Relationships to and from the part are both added, as dropping it has to remove either kind.
  PackageAddRelation(*package_, main_, "rId1", dropped, "urn:font");
  PackageAddRelation(*package_, dropped, "rId1", main_, "urn:back");
  PackageDropPart(std::move(stream));
  Put("font.xml", "<whole/>");
  ASSERT_EQ(Close(), S_OK);

  const test::PackageReader package = Read();
  EXPECT_THAT(package.Faults(), IsEmpty());
  // The new part gets the type of its extension and not the "font" of the dropped one.
  EXPECT_EQ(package.ContentType("font.xml"), "application/xml");
  EXPECT_THAT(package.Relations("word/document.xml"), IsEmpty());
  EXPECT_THAT(package.Relations("font.xml"), IsEmpty());
}

TEST_F(PackageTest, AnIncompletePackageFailsAndLeavesNoFile) {
  // Each entry spoils a package that is otherwise complete. In "never closed" the stream is a
  // temporary that ends without PackageCloseStream; .bin has no registered type; word/document.xml
  // was already written by Open; and "abandoned" makes Close work on an empty pointer.
  const std::pair<const char*, std::function<void()>> mistakes[] = {
      {"never written", [&] { PackageCreatePart(*package_, "a.xml"); }},
      {"never closed", [&] { PackageWrite(*Begin("a.xml"), "<a/>"); }},
      {"empty", [&] { Put("a.xml", ""); }},
      {"without a type", [&] { Put("a.bin", "data"); }},
      {"written twice", [&] { Begin("word/document.xml"); }},
      {"outside the archive", [&] { Begin("../a.xml"); }},
      {"reserved name", [&] { Begin("_rels/.rels"); }},
      {"abandoned", [&] { package_.reset(); }},
  };
  for (const auto& [name, commit] : mistakes) {
    Open();
    commit();
    EXPECT_TRUE(Failed(Close())) << name;
    EXPECT_THAT(folder_.Names(), IsEmpty()) << name;
  }
  EXPECT_TRUE(Failed(PackageOpen(folder_.WidePath("missing/a.docx"), package_)));
  EXPECT_FALSE(package_);
}

TEST_F(PackageTest, EveryFailedWriteIsReportedOrHarmless) {
  // Static, because the hook is a lambda without captures and could not reach an ordinary local
  // variable.
  static int writesBeforeFailure;
  const std::string picture = "\x89PNG\r\n\x1A\n" + Noise(1'200'000);
  writesBeforeFailure = 0;
  int failures = 0;
  // Run nth lets nth steps pass and denies the next; the counter is negative after that, so no
  // other step is denied. The loop ends with the first run that leaves the counter above zero,
  // having had fewer steps than it allowed.
  for (int nth = 0; writesBeforeFailure <= 0; ++nth) {
    writesBeforeFailure = nth;
    platform::SetWriteHook(
        [](platform::FileStep) { return writesBeforeFailure-- == 0 ? E_ACCESSDENIED : S_OK; });
    Open();
    Put("a.png", picture);
    if (Failed(Close())) {
      ++failures;
      ASSERT_THAT(folder_.Names(), IsEmpty()) << nth;
    } else {
      ASSERT_TRUE(Read().Content("a.png") == picture) << nth;
    }
  }
  // Guards against a hook that is hardly ever called, which would let the loop pass without
  // testing much.
  EXPECT_GT(failures, 20);
}

TEST_F(PackageTest, TheReaderFindsWhatIsUnsound) {
  Open();
  Put("a.png", "GIF89a");
  Put("b.xml", "<w:open/>");
  Put("c.xml",
      "<c xmlns:r='http://schemas.openxmlformats.org/officeDocument/2006/relationships' "
      "r:embed='rId9'/>");
  // The writer accepts these contents, so finding such faults is left to the reader.
  ASSERT_EQ(Close(), S_OK);
  EXPECT_THAT(Read().Faults(), ElementsAre("a.png: not a PNG", HasSubstr("b.xml: malformed"),
                                           "c.xml: no relationship rId9"));
}

TEST(RelativePartName, SharesOnlyWholeFolders) {
  EXPECT_EQ(RelativePartName("", "word/a.xml"), "word/a.xml");
  EXPECT_EQ(RelativePartName("ppt/slides/a.xml", "ppt/slides/ab.xml"), "ab.xml");
  // The names share the letters "ppt/slide", but only "ppt/" is a whole folder in both.
  EXPECT_EQ(RelativePartName("ppt/slides/a.xml", "ppt/slideLayouts/a.xml"),
            "../slideLayouts/a.xml");
  EXPECT_EQ(RelativePartName("a/b/c.xml", "d.xml"), "../../d.xml");
}

TEST(ZipWriter, HoldsMoreEntriesThanSixteenBitsCount) {
  constexpr size_t kEntries = 66'000;
  const test::TempFolder folder;
  // A single finished, empty stream serves as the content of all entries.
  Deflater content(Compression::Normal);
  ASSERT_EQ(content.Finish(), S_OK);
  ZipWriter archive;
  ASSERT_EQ(archive.Create(folder.WidePath("many.zip")), S_OK);
  // The names differ from each other, and 66,000 is more than the 65,535 that a 16-bit count can
  // hold.
  for (size_t i = 0; i < kEntries; ++i) ASSERT_EQ(archive.Add(std::to_string(i), content), S_OK);
  ASSERT_EQ(archive.Finish(), S_OK);
  EXPECT_EQ(test::ReadZip(folder.Read("many.zip")).size(), kEntries);
}

TEST(ZipRecords, MoveLargeValuesToTheExtraField) {
  using namespace std::string_literals;
  // The size does not fit into 32 bits, and the offset equals the value that marks a moved field,
  // so it has to move as well. The small deflated size goes along with them.
  const Vector<std::byte> bytes = ZipDirectoryHeader(
      {.name = "n", .size = 0x5'0000'0001, .deflatedSize = 2, .offset = 0xFFFF'FFFF});
  const std::string header(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  // Eight bytes of FF stand for the two sizes, followed by the name length 1 and the extra length
  // 28: 4 bytes of heading and three values of 8.
  EXPECT_EQ(header.substr(20, 12), std::string(8, '\xFF') + "\1\0\x1C\0"s);
  // The s suffix keeps the zero bytes, at the first of which an ordinary literal would end.
  EXPECT_EQ(header.substr(42),
            "\xFF\xFF\xFF\xFFn\1\0\x18\0"
            "\1\0\0\0\5\0\0\0"
            "\2\0\0\0\0\0\0\0"
            "\xFF\xFF\xFF\xFF\0\0\0\0"s);
}

}  // namespace
}  // namespace foliant
