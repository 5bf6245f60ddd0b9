/*
 * Checks that redacting all pages builds one mark for each page and leaves applying them to the
 * host's operation. A factory registered for the length of one call makes an operation that writes
 * down its parameters and returns a chosen result. The notes gather in a list owned by the
 * fixture, which the tests read after the operation has run. The function under test is called
 * directly, so the fixture's links to the host must be attached first.
 */
#include "plugin/operation/redact_pages.h"
#include "host/annotation.h"
#include "host/operation_params.h"
#include "platform/unicode.h"
#include "plugin/plugin_fixture.h"
#include "standalone/app/operations.h"
#include "standalone/app/progress.h"

namespace foliant::test {
namespace {

using standalone::GiveNew;
using testing::ElementsAre;

// Describes the parameters that the noting operation accepts. Options is a dictionary whose fields
// come from RedactOptions, which is why Run can read paths such as "Options.Flags"; an item
// renamed here must be renamed there too.
constexpr std::string_view kRedactionSchema = R"(
<CabTemplate>
  <ItemSet id="RedactOptions">
    <Item id="Flags" type="Int"/>
    <Item id="Progress" type="IUnknown"/>
    <Item id="SubProgress" type="Bool"/>
  </ItemSet>
  <ItemSet id="Redact">
    <Item id="Input" type="Array"/>
    <Item id="Output" type="Array"/>
    <Item id="Options" type="Dictionary" itemSet="RedactOptions"/>
  </ItemSet>
  <Root id="Redact" itemSet="Redact"/>
</CabTemplate>)";

/// What the host's redaction was asked to do.
struct RedactionRun {
  // The argument given to Run, whereas `optionFlags` is the parameter "Options.Flags"; the two are
  // checked separately.
  uint32_t flags = 0;
  // Holds references, so the marks can still be described after the redaction has returned.
  std::vector<ComPtr<IUnknown>> marks;
  int32_t optionFlags = 0;
  bool subProgress = false;
  bool withProgress = false;
};

/// Stands in for the host's "op.document.redact", which the stand-in host lacks: it notes how it
/// was run and answers with `answer`.
class NotingRedaction final : public standalone::HostOperation {
 public:
  NotingRedaction(Atom id, std::vector<RedactionRun>& runs, HRESULT answer)
      : HostOperation(id, kRedactionSchema, u"Redact"), runs_(runs), answer_(answer) {}

  HRESULT Run(uint32_t flags, uint32_t /*context*/, IUnknown* /*extra*/) override {
    // Everything is read during the run, while the operation's parameters are sure to exist. Of
    // the progress only its presence is noted.
    runs_.push_back({flags, Params().At(u"Input").Objects(),
                     Params().At(u"Options.Flags").As<int32_t>(),
                     Params().At(u"Options.SubProgress").As<bool>(),
                     Params().At(u"Options.Progress").As<ComPtr<IUnknown>>() != nullptr});
    return answer_;
  }

 private:
  // Belongs to the fixture, so the notes outlast the operation.
  std::vector<RedactionRun>& runs_;
  HRESULT answer_;
};

// Makes the noting operation when the host asks for one by its atom, and hands it the shared list
// and the answer.
class RedactionFactory final : public ComObject<IOperationFactory> {
 public:
  RedactionFactory(std::vector<RedactionRun>& runs, HRESULT answer)
      : runs_(runs), answer_(answer) {}

  HRESULT CreateConvertOperation(IHostApp* caller, Atom id, IOperation** operation) override {
    Bstr name;
    // Turns the atom back into its name, so that the factory can refuse every operation but the
    // one it stands for.
    RETURN_IF_FAILED(caller->GetAtomName(id, name.Put()));
    if (name.View() != u"op.document.redact") return E_INVALIDARG;
    return GiveNew<NotingRedaction>(operation, id, runs_, answer_);
  }

 private:
  std::vector<RedactionRun>& runs_;
  HRESULT answer_;
};

class Redaction : public LinkedPlugin {
 protected:
  Redaction() { host.Open(NumberedPages(3)); }

  void SetUp() override {
    // Comes first because it attaches the host links, which the lookup of the atom below goes
    // through.
    LinkedPlugin::SetUp();
    // As a host that offers the operation knows its name.
    HostLinks::AtomOf(u"op.document.redact", true);
  }

  /// With the host's redaction answering `answer`, or without one.
  HRESULT Redact(const Progress& progress, std::optional<HRESULT> answer = S_OK) {
    // With nullopt no factory is registered, so the host has nothing that could make the
    // operation.
    if (!answer) return RedactAllPages(host.app.Document(), progress);
    const auto factory = MakeCom<RedactionFactory>(runs, *answer);
    EXPECT_EQ(host.app.Host().RegisterOperationFactory(factory.Get()), S_OK);
    const HRESULT result = RedactAllPages(host.app.Document(), progress);
    // Taken away again before returning, so that a later call in the same test meets its own
    // factory and answer, not this one.
    host.app.Host().UnregisterOperationFactory(factory.Get());
    return result;
  }

  Progress Shown() { return Progress(MakeCom<standalone::Progress>(host.user)); }

  /// Such as "0 Redact 0,792 612,792 612,0 0,0": the page, the kind and the one quad's corners.
  std::string Describe(IUnknown* mark) const {
    const auto annot = QueryAs<IAnnot>(mark);
    uint32_t page = 0;
    Atom kind = Atom{};
    Bstr kindName;
    ComPtr<IAnnotData> data;
    ComPtr<IQuadList> quads;
    uint32_t count = 0;
    EXPECT_EQ(annot->GetPageIndex(&page), S_OK);
    EXPECT_EQ(annot->GetKind(&kind), S_OK);
    EXPECT_EQ(host.app.Host().GetAtomName(kind, kindName.Put()), S_OK);
    EXPECT_EQ(annot->GetData(data.Put()), S_OK);
    EXPECT_EQ(QueryAs<IHighlightAnnot>(data.Get())->GetQuads(quads.Put()), S_OK);
    EXPECT_EQ(quads->GetCount(&count), S_OK);
    std::ostringstream text;
    text << page << ' ' << platform::ToUtf8(kindName.View());
    for (uint32_t i = 0; i < count; ++i) {
      Quad quad;
      EXPECT_EQ(quads->GetItem(i, &quad), S_OK);
      // Writes the corners in the order stored: for a page of 612 by 792 that is top left, top
      // right, bottom right and bottom left, with y growing upwards. A second quad would lengthen
      // the text and so fail the comparison.
      for (const PointF& corner : {quad.p0, quad.p1, quad.p2, quad.p3}) {
        text << ' ' << corner.x << ',' << corner.y;
      }
    }
    return text.str();
  }

  std::vector<RedactionRun> runs;
};

TEST_F(Redaction, CoversEveryPageAndHasTheHostApplyTheMarks) {
  const std::string whole = " Redact 0,792 612,792 612,0 0,0";
  ASSERT_EQ(Redact({}), S_OK);
  ASSERT_EQ(runs.size(), 1);
  std::vector<std::string> marks;
  for (const auto& mark : runs[0].marks) marks.push_back(Describe(mark.Get()));
  EXPECT_THAT(marks, ElementsAre("0" + whole, "1" + whole, "2" + whole));
  EXPECT_EQ(runs[0].optionFlags, 1);

  struct Case {
    bool shown;
    uint32_t flags;
  };
  // Without a progress the operation is run with flags 7 and is given none. With one, the flags
  // fall to 4, and both the progress and the request for a sub-progress must arrive.
  for (const Case& each : {Case{false, 7}, Case{true, 4}}) {
    // Emptied so that the size below counts this run alone.
    runs.clear();
    ASSERT_EQ(Redact(each.shown ? Shown() : Progress()), S_OK);
    ASSERT_EQ(runs.size(), 1);
    EXPECT_EQ(runs[0].flags, each.flags);
    EXPECT_EQ(runs[0].subProgress, each.shown);
    EXPECT_EQ(runs[0].withProgress, each.shown);
  }
}

TEST_F(Redaction, ReportsWhatStoppedIt) {
  EXPECT_EQ(RedactAllPages(nullptr, {}), E_INVALIDARG);
  EXPECT_EQ(Redact({}, std::nullopt), E_FAIL);
  EXPECT_EQ(Redact({}, E_ACCESSDENIED), E_ACCESSDENIED);
  host.user.cancelAtPoll = 1;
  EXPECT_EQ(Redact(Shown()), kProgressCancelled);
  // The one entry is from the denied redaction above: the calls with no document and with no
  // factory never reached Run, and the cancelled one must not add to it.
  EXPECT_EQ(runs.size(), 1) << "a cancelled redaction must not run";
}

}  // namespace
}  // namespace foliant::test
