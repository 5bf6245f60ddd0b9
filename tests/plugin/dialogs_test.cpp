#include "plugin/dialogs/host_message.h"
#include "plugin/dialogs/options_dialogs.h"
#include "plugin/plugin_fixture.h"
#include "standalone/app/dialog.h"

namespace foliant::test {
namespace {

using standalone::Dialog;
using testing::ElementsAre;

HRESULT Edit(TestHost& host, Format format, std::function<void(Dialog&)> work) {
  host.user.workDialog = std::move(work);
  return host.app.EditOptions(format);
}

/// Such as "0 true false true", in the order of the schema.
std::u16string Stored(const TestHost& host, Format format) {
  std::u16string values;
  for (const auto& option : host.app.StoredOptions(format).Root().Children()) {
    values += (values.empty() ? u"" : u" ") + option->ToText();
  }
  return values;
}

TEST(OptionDialogs, ShowNoTextKeyAndKeepWhatTheUserLeavesAlone) {
  TestHost host;
  host.StoreOptions(Format::Docx, {{"FontsEmbedMode", "1"}, {"IncludeLinks", "false"}});
  host.StoreOptions(Format::Pptx,
                    {{"TextConvertMode", "2"}, {"DPIText", "300"}, {"EmbedFonts", "false"}});
  host.StoreOptions(Format::Xlsx, {{"UseRegionalDecAndThousandSep", "false"},
                                   {"CustThousandSep", "'"},
                                   {"NewRowForLine", "true"}});
  for (const Format format : kEveryFormat) {
    const std::u16string before = Stored(host, format);
    const auto confirm = [](Dialog& dialog) {
      EXPECT_EQ(dialog.Title(), u"Options");
      for (const auto& control : dialog.Controls()) {
        if (control->Kind() == standalone::ControlKind::EditableList) continue;
        EXPECT_FALSE(control->Text().empty() ||
                     control->Text().find(u"pwright") != std::u16string::npos);
      }
      dialog.Press(u"btn.ok");
    };
    EXPECT_EQ(Edit(host, format, confirm), S_OK);
    EXPECT_EQ(Stored(host, format), before);
  }
}

TEST(OptionDialogs, StoreChangesOnlyWhenConfirmed) {
  TestHost host;
  const auto changeThen = [](const char16_t* button) {
    return [button](Dialog& dialog) {
      EXPECT_THAT(dialog.At(u"options.CBFontsEmbedMode").Items(),
                  ElementsAre(u"Embed only fonts embedded in PDF document", u"No Embed"));
      dialog.Choose(u"options.CBFontsEmbedMode", 1);
      dialog.Tick(u"options.CBIncludeImages", false);
      dialog.Press(button);
    };
  };
  EXPECT_EQ(Edit(host, Format::Docx, changeThen(u"btn.cancel")), kUserCancelled);
  EXPECT_EQ(Stored(host, Format::Docx), u"0 true true true");
  EXPECT_EQ(Edit(host, Format::Docx, changeThen(u"btn.ok")), S_OK);
  EXPECT_EQ(Stored(host, Format::Docx), u"1 true false true");
}

TEST(OptionDialogs, ChangeTheNextExportOnlyWhenConfirmed) {
  struct Case {
    Format format;
    std::string content;
    std::function<void(Dialog&)> change;
    std::string part;  ///< The first part whose name begins so.
    std::string mark;  ///< Stands in the part once the change has been confirmed, or leaves it.
    bool markedAfter;
  };
  const std::string link =
      "<< /Subtype /Link /Rect [72 690 140 715] /A << /S /URI /URI (https://example.org/) >> >>";
  const Case cases[] = {
      {Format::Docx, Text(72, 700, "Linked"),
       [](Dialog& dialog) { dialog.Tick(u"options.CBIncludeLinks", false); },
       "word/_rels/document.xml.rels", "example.org", false},
      {Format::Pptx, Text(72, 700, "Pictured"),
       [](Dialog& dialog) { dialog.Tick(u"options.CBPageToImage"); }, "ppt/slides/slide",
       "Pictured", false},
      {Format::Xlsx, Text(72, 700, "1.234,5"),
       [](Dialog& dialog) {
         dialog.Tick(u"options.RBCustom");
         dialog.Type(u"options.CBDecimal", u",");
         dialog.Type(u"options.CBThousands", u".");
       },
       "xl/worksheets/sheet", "<v>1234.5</v>", true},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(standalone::NamesOf(each.format).extension);
    TestHost host;
    host.Open(TinyPdf().AddPage({.content = each.content, .annotations = link}));
    const auto marked = [&] {
      EXPECT_EQ(host.Export(each.format), S_OK);
      const PackageReader package(host.OutputPath(each.format));
      return package.Content(package.Names(each.part).at(0)).find(each.mark) != std::string::npos;
    };
    const auto changeThen = [&](const char16_t* button) {
      return [&, button](Dialog& dialog) {
        each.change(dialog);
        dialog.Press(button);
      };
    };
    EXPECT_EQ(marked(), !each.markedAfter);
    EXPECT_EQ(Edit(host, each.format, changeThen(u"btn.cancel")), kUserCancelled);
    EXPECT_EQ(marked(), !each.markedAfter);
    EXPECT_EQ(Edit(host, each.format, changeThen(u"btn.ok")), S_OK);
    EXPECT_EQ(marked(), each.markedAfter);
  }
}

TEST(OptionDialogs, EditAnOperationWithoutLosingItsOtherOptions) {
  TestHost host;
  const auto operation = host.app.CreateOperation(u"op.document.exportToDOCX");
  const auto params = Params(*operation);
  params->At(u"Options.IncludeLinks").SetBool(kHostFalse);
  params->At(u"Options.SubProgress").SetBool(kHostTrue);
  host.user.workDialog = [](Dialog& dialog) {
    EXPECT_FALSE(dialog.At(u"options.CBIncludeLinks").IsChecked());
    dialog.Tick(u"options.CBIncludeComments", false);
    dialog.Press(u"btn.ok");
  };
  EXPECT_EQ(operation->ShowOptions(WindowHandle::None), S_OK);
  EXPECT_FALSE(params->At(u"Options.IncludeComments").As<bool>());
  EXPECT_TRUE(params->At(u"Options.SubProgress").As<bool>());
  EXPECT_EQ(Stored(host, Format::Docx), u"0 true true true");

  host.user.workDialog = [](Dialog& dialog) { dialog.Tick(u"options.CBIncludeComments"); };
  EXPECT_EQ(operation->ShowOptions(WindowHandle::None), kUserCancelled);
  EXPECT_FALSE(params->At(u"Options.IncludeComments").As<bool>());
}

TEST(PptxDialog, EnablesOnlyWhatHasAnEffect) {
  TestHost host;
  host.StoreOptions(Format::Pptx, {{"PageToImage", "true"}});
  Edit(host, Format::Pptx, [](Dialog& dialog) {
    const auto enabled = [&] {
      Names names{u"CBTextMode", u"CBEmbedFonts", u"CBAllowSubstitution", u"CBAllowCurves"};
      std::erase_if(names,
                    [&](const auto& name) { return !dialog.At(u"options." + name).IsEnabled(); });
      return names;
    };
    EXPECT_EQ(enabled(), Names());
    dialog.Tick(u"options.CBPageToImage", false);
    EXPECT_EQ(enabled().size(), 4);
    dialog.Tick(u"options.CBEmbedFonts", false);
    EXPECT_THAT(enabled(), ElementsAre(u"CBTextMode", u"CBEmbedFonts", u"CBAllowCurves"));
    dialog.Choose(u"options.CBTextMode", 1);
    EXPECT_THAT(enabled(), ElementsAre(u"CBTextMode"));
    dialog.Press(u"btn.ok");
  });
  EXPECT_EQ(Stored(host, Format::Pptx), u"true true false 96 0 1 false true true 96 0");
}

TEST(PptxDialog, TakesResolutionsFromTheListAndFromTheKeyboard) {
  TestHost host;
  Edit(host, Format::Pptx, [](Dialog& dialog) {
    for (const char16_t* list : {u"options.CBCompresComm", u"options.CBCompresText"}) {
      EXPECT_THAT(dialog.At(list).Items(), ElementsAre(u"PNG"));
    }
    EXPECT_EQ(dialog.At(u"options.CBdpiComm").Text(), u"96 dpi");
    EXPECT_EQ(dialog.At(u"options.CBdpiComm").Items().back(), u"300 dpi");
    dialog.Choose(u"options.CBdpiComm", 3);
    dialog.Type(u"options.CBdpiText", u"123");
    dialog.Press(u"btn.ok");
  });
  EXPECT_EQ(Stored(host, Format::Pptx), u"true true false 144 0 0 true true true 123 0");
}

TEST(XlsxDialog, StaysOpenUntilTheSeparatorsAreValid) {
  TestHost host;
  const std::u16string badDecimal = u"Invalid Decimal Symbol";
  const std::u16string badThousands = u"Invalid Thousands Separator";
  const std::array<std::u16string, 3> refused[] = {
      {u"", u"", badDecimal},
      {u"5", u"", badDecimal},
      {u"-", u"", badDecimal},
      {u",", u"..", badThousands},
      {u",", u"+", badThousands},
      {u",", u",", u"Decimal Symbol and Thousands Separator must be different"},
  };
  const HRESULT result = Edit(host, Format::Xlsx, [&](Dialog& dialog) {
    EXPECT_FALSE(dialog.At(u"options.CBDecimal").IsEnabled());
    dialog.Tick(u"options.RBCustom");
    for (const auto& [decimal, thousands, message] : refused) {
      dialog.Type(u"options.CBDecimal", decimal);
      dialog.Type(u"options.CBThousands", thousands);
      dialog.Press(u"btn.ok");
      ASSERT_TRUE(dialog.IsOpen());
      EXPECT_EQ(host.user.messages.back().text, message);
      EXPECT_TRUE(dialog.At(message == badDecimal ? u"options.CBDecimal" : u"options.CBThousands")
                      .HasFocus());
      EXPECT_EQ(Stored(host, Format::Xlsx), u"true .  false");
    }
    dialog.Choose(u"options.CBThousands", 1);
    dialog.Choose(u"options.CBRowRul", 1);
    dialog.Press(u"btn.ok");
  });
  EXPECT_EQ(result, S_OK);
  EXPECT_EQ(Stored(host, Format::Xlsx), u"false , . true");
}

TEST(XlsxDialog, IgnoresTheSeparatorsThatRegionalSettingsReplace) {
  TestHost host;
  host.StoreOptions(Format::Xlsx, {{"CustDecSymb", ""}, {"CustThousandSep", "77"}});
  EXPECT_EQ(Edit(host, Format::Xlsx, [](Dialog& dialog) { dialog.Press(u"btn.ok"); }), S_OK);
  EXPECT_EQ(Stored(host, Format::Xlsx), u"true . 77 false");
}

using DialogHandlers = LinkedPlugin;

struct Event final : ComObject<IDialogEvent> {
  explicit Event(DialogEventId id) : record{.id = id} {}
  HRESULT GetRecord(DialogEventRecord** out) override {
    *out = &record;
    return S_OK;
  }
  DialogEventRecord record;
};

TEST_F(DialogHandlers, AttachAsTheFirstTimeOnceAndDetachOnlyWhatIsAttached) {
  struct Noting final : DialogHandlerBase {
    void OnBeforeAttach(bool first) override { calls += first ? "B!" : "B"; }
    void OnAttach(bool first) override { calls += first ? "A!" : "A"; }
    void OnAfterAttach(bool first) override { calls += first ? "C!" : "C"; }
    void OnBeforeDetach() override { calls += 'b'; }
    void OnDetach() override { calls += 'a'; }
    void OnAfterDetach() override { calls += 'c'; }
    std::string calls;
  };
  struct Windowless final : ComObject<IDialog> {
    HRESULT GetContext(IUiContext** /*context*/) override { return E_NOTIMPL; }
    HRESULT QueryPart(const GUID& /*iid*/, uint32_t /*flags*/, void** /*part*/) override {
      return E_NOINTERFACE;
    }
    HRESULT Destroy() override { return S_OK; }
    HRESULT GetWindow(WindowHandle* /*window*/) override { return E_NOTIMPL; }
    HRESULT RunModal(uint32_t /*flags*/, DialogResult* /*result*/) override { return E_NOTIMPL; }
    HRESULT End(DialogResult /*result*/) override { return E_NOTIMPL; }
  };
  const auto handler = MakeCom<Noting>();
  const auto dialog = MakeCom<Windowless>();
  const auto attach = MakeCom<Event>(DialogEventId::Attach);
  const auto detach = MakeCom<Event>(DialogEventId::Detach);
  const std::pair<IDialogEvent*, const char*> steps[] = {
      {detach.Get(), ""}, {attach.Get(), "B!A!C!"}, {detach.Get(), "bac"},
      {detach.Get(), ""}, {attach.Get(), "BAC"},
  };
  ComPtr<IDialog> attached;
  for (const auto& [event, calls] : steps) {
    handler->calls.clear();
    EXPECT_EQ(handler->OnEvent(dialog.Get(), event), S_OK);
    EXPECT_EQ(handler->calls, calls);
  }
  EXPECT_EQ(handler->GetDialog(attached.Put()), S_OK);
  EXPECT_EQ(attached.Get(), dialog.Get());
}

TEST_F(DialogHandlers, LetAHookRefuseAnEvent) {
  struct Refusing final : DialogHandlerBase {
    bool AllowEvent6503(uintptr_t parameter) override { return parameter != 7; }
    HRESULT HandleEvent(DialogEventRecord& /*record*/) override { return S_FALSE; }
  };
  const auto handler = MakeCom<Refusing>();
  const auto event = MakeCom<Event>(DialogEventId{6503});
  EXPECT_EQ(handler->OnEvent(nullptr, event.Get()), S_FALSE);
  EXPECT_EQ(event->record.refused, 0);
  event->record.parameter = 7;
  EXPECT_EQ(handler->OnEvent(nullptr, event.Get()), S_OK);
  EXPECT_EQ(event->record.refused, 1);
  EXPECT_EQ(event->record.handled, 1);
}

TEST_F(DialogHandlers, CarryAPresetThroughTheirFields) {
  const OutputFormat& format = FormatOf(OutputKind::Xlsx);
  const auto options = resources.CreateOptionTree(format.optionsRoot);
  const auto handler = MakeOptionsDialogHandler({resources, format, WindowHandle::None, options});
  host.StoreOptions(Format::Xlsx, {{"CustDecSymb", ";"}, {"NewRowForLine", "true"}});
  const HostValuePtr preset = &host.app.StoredOptions(Format::Xlsx).Root();

  EXPECT_EQ(handler->ApplyOptionsPreset(preset, u"mine"), S_OK);
  EXPECT_EQ(GetHostValueString(GetParamChild(GetTreeRoot(options.Get()), u"PresetID")), u"mine");
  preset->Clear();
  EXPECT_EQ(handler->SaveOptionsPreset(preset), S_OK);
  EXPECT_EQ(Stored(host, Format::Xlsx), u"true ;  true");
}

TEST_F(DialogHandlers, BringBackTheAnswerToAHostMessage) {
  U16String typed = u"stale";
  EXPECT_EQ(RunHostMessage({}, 0, 0, &typed), static_cast<int32_t>(PromptAnswer::Cancel));
  EXPECT_EQ(typed, u"");
}

}  // namespace
}  // namespace foliant::test
