// The helpers over the host's option trees. They are here because they need the real host.

#include "host/operation_params.h"
#include "plugin/commands/item_lists.h"
#include "plugin/plugin_fixture.h"

namespace foliant::test {
namespace {

using standalone::OptionNode;
using testing::ElementsAre;
using HostHelpers = LinkedPlugin;

struct Thing final : ComObject<IUnknown> {};

TEST_F(HostHelpers, RespectTheTypeOfAValue) {
  const std::tuple<ValueTag, HRESULT, int32_t> cases[] = {
      {ValueTag::Untyped, S_OK, 7}, {ValueTag::Int, S_OK, 7},       {ValueTag::Bool, S_OK, 1},
      {ValueTag::Double, S_OK, 0},  {ValueTag::String, S_FALSE, 0},
  };
  for (const auto& [tag, result, read] : cases) {
    const auto node = MakeCom<OptionNode>(tag);
    EXPECT_EQ(SetHostValueInt(node, 7), result);
    EXPECT_EQ(GetHostValueInt(node), read);
    EXPECT_EQ(node->As<double>(), tag == ValueTag::Double ? 7 : 0);
    EXPECT_EQ(SetHostValueString(node, u"text"), tag == ValueTag::String ? S_OK : S_FALSE);
  }
  EXPECT_EQ(SetHostValueBool(nullptr, true), S_FALSE);
  EXPECT_EQ(GetHostValueString(nullptr), u"");
}

TEST_F(HostHelpers, CopyBetweenAnObjectAndAList) {
  const ComPtr<IUnknown> first = MakeCom<Thing>();
  const auto list = MakeCom<OptionNode>(ValueTag::List);
  const auto single = MakeCom<OptionNode>(ValueTag::Object);
  list->SetObjects({first, MakeCom<Thing>()});
  EXPECT_EQ(CopyParamValue(list, single), S_OK);
  EXPECT_EQ(GetHostValueObject(single), first);
  EXPECT_EQ(CopyParamValue(single, list), S_OK);
  EXPECT_THAT(list->Objects(), ElementsAre(first));
  EXPECT_EQ(CopyParamValue(single, MakeCom<OptionNode>(ValueTag::Int)), E_INVALIDARG);
}

TEST_F(HostHelpers, FindTheFirstDocumentOfAParameterThroughItsWrapper) {
  host.Open(NumberedPages(1));
  const auto combine = CreateHostOperation(u"op.combineDocs");
  ComPtr<IObjectWrapper> wrapper;
  ASSERT_EQ(combine->GetParamObject(host.app.Document(), wrapper.Put()), S_OK);
  const auto thing = MakeCom<Thing>();
  IUnknown* const objects[] = {thing.Get(), nullptr, wrapper.Get(), host.app.Document()};
  ASSERT_EQ(SetOperationObjects(*combine, ParamSide::Input, objects), S_OK);

  FirstObjectFinder<IDocument> finder;
  finder.wantOptions = true;
  EXPECT_EQ(VisitParamObjects(*combine, finder, ParamSide::Input), S_OK);
  EXPECT_EQ(finder.raw.Get(), wrapper.Get());
  EXPECT_EQ(finder.object.Get(), host.app.Document());
  EXPECT_TRUE(finder.options);

  EXPECT_EQ(SetOperationObjects(*combine, ParamSide::Input, {}), S_FALSE);
  EXPECT_EQ(VisitParamObjects(*combine, finder, ParamSide::Input), kNoParamObject);
}

TEST_F(HostHelpers, TransformTextOnlyWhenAttachedWithAValue) {
  standalone::OptionTree& options = host.app.StoredOptions(Format::Xlsx);
  HostValue* holder = &options.Root();
  U16String text;
  EXPECT_EQ(HostLinks::WriteTransformedText(holder, u"CustDecSymb", u"new"),
            HostLinks::kNoTransform);

  HostLinks::Detach();
  HostLinks::Attach(&host.app.Host(), 1);
  EXPECT_EQ(HostLinks::ReadTransformedText(holder, u"CustDecSymb", text), S_OK);
  EXPECT_EQ(text, u".") << "what was never transformed comes as it is";
  EXPECT_EQ(HostLinks::WriteTransformedText(holder, u"CustDecSymb", u"new"), S_OK);
  EXPECT_EQ(options.At(u"CustDecSymb").ToText(), u"stored:new");
  EXPECT_EQ(HostLinks::ReadTransformedText(holder, u"CustDecSymb", text), S_OK);
  EXPECT_EQ(text, u"new");
}

TEST_F(HostHelpers, AddANamedItemOnlyOnce) {
  const auto list = MakeCom<OptionNode>(ValueTag::List);
  for (const char16_t* id : {u"a", u"b", u"a"}) {
    EXPECT_TRUE(Succeeded(
        AddNamedDataItem(resources, *list, {u"XLSXConvertOptionsRoot", u"Name", id, u"Text"})));
  }
  ASSERT_EQ(list->Children().size(), 2);
  EXPECT_EQ(FindItemById(*list, u"b"), 1);
  EXPECT_EQ(FindItemById(*list, u"B"), std::nullopt);
  EXPECT_EQ(GetHostValueString(GetParamChild(list->Children()[1], u"Data.CustDecSymb")), u".");
}

}  // namespace
}  // namespace foliant::test
