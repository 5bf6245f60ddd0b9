/*
 * Exercises parts of the standalone application one at a time: option trees built from a schema,
 * page ranges read from text, progress shared among steps, and selections of page objects. Each
 * test supplies only what its part needs, such as a schema held in a string, a user that records
 * what it is shown, or a tiny PDF saved to a temporary folder. Failures are checked as closely as
 * results, since much of this input comes as text that may be malformed.
 */
#include <gmock/gmock.h>

#include "host/host_call.h"
#include "platform/variant.h"
#include "standalone/app/libraries.h"
#include "standalone/app/number_text.h"
#include "standalone/app/option_tree.h"
#include "standalone/app/progress.h"
#include "standalone/app/selection.h"
#include "standalone/pdf/open_document.h"
#include "support/temp_folder.h"
#include "support/tiny_pdf.h"

namespace foliant::standalone {
namespace {

namespace fs = std::filesystem;
using testing::DoubleEq;
using testing::ElementsAre;

// Sound and unsound roots share one text, so a refusal must depend on what the chosen root
// reaches. Own and Outer are usable. Loop includes itself, BadDefault gives a word as an integer's
// default, BadType uses an unknown type, and NoSet points to a set that is not defined.
constexpr std::string_view kSchema = R"(<CabTemplate>
  <ItemSet id="Own"><Item id="Size" type="Int" defVal="-7"/><Item id="Name" type="String"/></ItemSet>
  <ItemSet id="More"><ItemSetRef id="Own"/><Item id="On" type="Bool" defVal="true"/></ItemSet>
  <ItemSet id="Outer"><Item id="Options" type="Dictionary" itemSet="More"/></ItemSet>
  <ItemSet id="Loop"><ItemSetRef id="Loop"/></ItemSet>
  <ItemSet id="BadDefault"><Item id="Size" type="Int" defVal="big"/></ItemSet>
  <ItemSet id="BadType"><Item id="Size" type="Colour"/></ItemSet>
  <Root id="Own" itemSet="Own"/><Root id="Outer" itemSet="Outer"/><Root id="Loop" itemSet="Loop"/>
  <Root id="BadDefault" itemSet="BadDefault"/><Root id="BadType" itemSet="BadType"/>
  <Root id="NoSet" itemSet="Missing"/>
</CabTemplate>)";

TEST(OptionTrees, AreRefusedForAnUnsoundSchema) {
  // The first two name no root of the schema at all; the others name one whose item set cannot be
  // built.
  for (const char16_t* root : {u"", u"Missing", u"Loop", u"BadDefault", u"BadType", u"NoSet"}) {
    EXPECT_FALSE(OptionTree::FromSchema(kSchema, root));
  }
  // The first 200 characters end before the outer element is closed, so even a sound root is
  // refused.
  EXPECT_FALSE(OptionTree::FromSchema(kSchema.substr(0, 200), u"Own"));
}

TEST(OptionTrees, KeepTheirTypesCopySharedKeysAndReturnToTheirDefaults) {
  const ComPtr<OptionTree> own = OptionTree::FromSchema(kSchema, u"Own");
  const ComPtr<OptionTree> outer = OptionTree::FromSchema(kSchema, u"Outer");
  // A string is not converted for an integer item, even when it consists of digits.
  EXPECT_EQ(outer->At(u"Options.Size").SetString(u"9"), DISP_E_TYPEMISMATCH);
  // Text is converted, but this number is above 2147483647, the largest that 32 bits with a sign
  // can hold.
  EXPECT_FALSE(outer->At(u"Options.Size").SetFromText(u"99999999999"));
  EXPECT_EQ(outer->Root().SetChildInt(u"Options.Size", 9), S_OK);

  // Copies only keys that the target already has: Size arrives as 9, while On, which Own lacks, is
  // not added.
  EXPECT_EQ(own->Root().CopyFrom(&outer->At(u"Options")), S_OK);
  EXPECT_EQ(own->At(u"Size").As<int32_t>(), 9);
  EXPECT_EQ(own->Root().Find(u"On"), nullptr);

  // Clearing keeps the items and puts their defaults back, so Size goes from 9 to -7.
  outer->Root().Clear();
  EXPECT_EQ(outer->At(u"Options.Size").ToText(), u"-7");
  EXPECT_EQ(outer->At(u"Options.On").ToText(), u"true");
}

TEST(OptionTrees, OfTheServicesFollowTheSchemaGivenAndAreEachTheirOwn) {
  const ComPtr<ServicesLib> services = MakeCom<ServicesLib>();
  // Gives null when the services refuse the schema or the root. The length is passed along because
  // a view cut by substr has no terminator at its end.
  const auto create = [&](std::string_view schema, const char16_t* root) {
    ComPtr<IOptionTree> tree;
    const HRESULT result = services->CreateOptionTree(
        schema.data(), static_cast<uint32_t>(schema.size()), root, tree.Put());
    return result == S_OK ? OptionTree::Of(tree.Get()) : nullptr;
  };
  const ComPtr<OptionTree> first = create(kSchema, u"Outer");
  const ComPtr<OptionTree> second = create(kSchema, u"Outer");
  ASSERT_TRUE(first && second);
  // Changes one of two trees made from the same schema; the other must still show its default.
  EXPECT_EQ(first->Root().SetChildInt(u"Options.Size", 9), S_OK);
  EXPECT_EQ(second->At(u"Options.Size").ToText(), u"-7");

  constexpr std::string_view kOther = R"(<CabTemplate>
  <ItemSet id="Few"><Item id="Count" type="Int" defVal="3"/></ItemSet><Root id="Few" itemSet="Few"/>
</CabTemplate>)";
  // This schema has no root Outer. A tree built from the schema used before would be returned here
  // by mistake.
  EXPECT_FALSE(create(kOther, u"Outer"));
  const ComPtr<OptionTree> few = create(kOther, u"Few");
  ASSERT_TRUE(few);
  EXPECT_EQ(few->At(u"Count").ToText(), u"3");
  EXPECT_FALSE(create(kSchema.substr(0, 200), u"Own"));
  // A refused schema must not spoil the calls after it.
  EXPECT_TRUE(create(kSchema, u"Own"));
}

TEST(PageRanges, NameOnlyPagesThatExist) {
  // Pages are counted from 1 in the text and from 0 in the result, and they keep the order
  // written: "7,1-3" gives 6, 0, 1, 2.
  EXPECT_THAT(ParsePageRanges("7,1-3", 7), testing::Optional(ElementsAre(6, 0, 1, 2)));
  // A single bad part refuses the whole text. The last one ends at 2 to the power of 32, which
  // would wrap to 0 in 32 bits.
  for (const char* text : {"", "0", "8", "3-2", "1-", "-1", "1,", "1-2-3", "+1", "1-4294967296"}) {
    EXPECT_EQ(ParsePageRanges(text, 7), std::nullopt) << text;
  }
}

// Records each position shown and always wants to cancel, so a test can see whether that wish gets
// through to the one who asks.
struct Watcher final : User {
  std::optional<fs::path> ChooseFile(const SaveRequest&) override { return {}; }
  std::optional<fs::path> ChooseAgain(const fs::path&, HRESULT) override { return {}; }
  void ReadMessage(const Message&) override {}
  void WorkDialog(Dialog&) override {}
  void WatchProgress(double done, std::u16string_view) override { seen.push_back(done); }
  bool WantsToCancel() override { return true; }
  void ViewFile(const fs::path&) override {}

  std::vector<double> seen;
};

TEST(Progress, MovesWithItsPartsButNeverPastThePresentStep) {
  Watcher user;
  const ComPtr<Progress> pages = MakeCom<Progress>(user);
  pages->SetTotal(4);
  pages->SetPosition(1);
  for (int pass = 0; pass < 2; ++pass) {
    // Each part claims 0.8 of the present step, which runs from 0.25 to 0.5. The first starts at
    // 0.25 and adds up to 0.2, giving 0.35 halfway and 0.45 at its end. The second goes on from
    // 0.45 and would reach 0.55 halfway, so it is held at 0.5.
    const ComPtr<SubProgress> items = MakeCom<SubProgress>(*pages, 0.8);
    items->SetTotal(1000);
    // Position 1 of 1000 moves the whole by only 0.0002, and no such step appears among the
    // positions seen.
    for (const int position : {1, 500, 1000}) items->SetPosition(position);
    EXPECT_TRUE(Ask(*items, &IProgress::IsCancelled));
  }
  EXPECT_THAT(user.seen, ElementsAre(0.25, DoubleEq(0.35), DoubleEq(0.45), 0.5));
}

TEST(ObjectSelections, AreTreesInWhichAWholeItemCoversItsParts) {
  const test::TempFolder folder;
  const OpenedDocument opened = OpenDocument(test::TinyPdf("").Save(folder.Path("a.pdf")));
  ComPtr<ISelection> made;
  ASSERT_EQ(
      MakeSelection(*opened.document, SelectedObjects{0, {{5, 1}, {2, 7}, {5}, {2, 3}}}, made),
      S_OK);

  // A std::function, because the lambda has to call itself by name. It writes an index followed by
  // its children in brackets.
  const std::function<std::string(ISelectedContent&)> describe = [&](ISelectedContent& item) {
    std::string text = std::to_string(Ask(item, &ISelectedContent::GetIndex)) + "(";
    ComPtr<ISelectedContent> child;
    // No count is asked for: the children end at the first index for which GetChild fails.
    for (uint32_t i = 0; Succeeded(item.GetChild(i, child.Put())); ++i) text += describe(*child);
    return text + ")";
  };
  ComPtr<ISelectedContent> page;
  ASSERT_EQ(QueryAs<IContentSelection>(made.Get())->GetItem(0, page.Put()), S_OK);
  // Page 0 holds items 2 and 5; the children of 2 are sorted, and 5 has none because it is
  // selected whole.
  EXPECT_EQ(describe(*page), "0(2(3()7())5())");
}

}  // namespace
}  // namespace foliant::standalone
