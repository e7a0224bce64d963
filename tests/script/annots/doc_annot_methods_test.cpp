// The Doc object's comment methods: creating, finding and listing comments.
#include <gtest/gtest.h>

#include <string>

#include "core/host/host_tables.h"
#include "core/text/scoped_pd_page.h"
#include "host/document/model/model_document.h"
#include "model/filter/pd_annot_filter.h"
#include "tests/script/annots/annot_script_fixture.h"

namespace vidadi::script_tests {
namespace {

constexpr const char* kNewSquare =
    "this.addAnnot({ type: 'Square', page: 1, rect: [10, 20, 60, 80], author: 'Ann', "
    "contents: 'look here' })";

TEST_F(AnnotScriptTest, AddAnnotMakesACommentWithTheGivenProperties) {
  EXPECT_EQ(
      Run("(() => { const a = " + std::string(kNewSquare) +
          "; return [a.type, a.page, a.author, a.contents, a.rect.join(' ')].join('|'); })()"),
      "Square|1|Ann|look here|10 20 60 80");
  // Nothing, or something other than an object, gives a Square of the
  // defaults; outside a batch, console or application event the author is
  // the anonymous "undefined".
  for (const char* call : {"this.addAnnot()", "this.addAnnot(5)"}) {
    SCOPED_TRACE(call);
    EXPECT_EQ(
        Run("(() => { const a = " + std::string(call) + "; return a.type + '|' + a.author; })()"),
        "Square|undefined");
  }
}

TEST_F(AnnotScriptTest, AddAnnotReadsItsArgumentAsSetPropsReadsTheSameObject) {
  // Plain numbers, texts and arrays, arrays with holes or named extras, and
  // objects that take the general reading (a date, a text object).
  const char* cases[] = {
      "{type: 'Square', page: 0, rect: [10, 20, 60, 80], strokeColor: ['RGB', 1, 0, 0],"
      " fillColor: ['CMYK', 0, 0.5, 1, 0], width: 3, opacity: 0.5, dash: [3, 2],"
      " author: 'Ann', contents: 'look', hidden: false}",
      "{type: 'Ink', page: 0, gestures: [[[1, 2], [30, 40]], [[5, 6], [70, 80], [9, 100]]]}",
      "{type: 'Polygon', page: 0, vertices: [[10, 10], [90, 10], [50, 60]],"
      " strokeColor: (() => { const c = ['RGB', 0, 0, 1]; c.extra = 5; return c; })()}",
      "{type: 'Square', page: 0, rect: [10, 20, 60, 80], dash: [4, , 2]}",
      "{type: 'Line', page: 0, points: [[1, 1], [50, 70]], creationDate: new Date(2020, 1, 2),"
      " contents: new String('boxed'), subject: 7}",
      // Longer than one read of the host's takes; texts, flags and getters inside.
      "{type: 'Ink', page: 0, gestures: [Array.from({length: 40}, (_, i) => [i, 2 * i])]}",
      "{type: 'Polygon', page: 0, vertices: [[10, 10], [90, '10'], [50, 60]],"
      " strokeColor: ['RGB', true, 0, null]}",
      "{type: 'Square', page: 0, rect: [10, 20, 60, 80], strokeColor: (() => {"
      " const c = ['RGB', 0, 0, 1]; Object.defineProperty(c, 3, {get() { return 0.5; }});"
      " return c; })()}",
  };
  for (const char* props : cases) {
    SCOPED_TRACE(props);
    const std::string compare = std::string("(() => { const p = ") + props +
                                "; const a = this.addAnnot(p);"
                                " const b = this.addAnnot({type: p.type, page: 0});"
                                " const rest = Object.assign({}, p); delete rest.type;"
                                " b.setProps(rest);"
                                " return Object.keys(p).filter(k => JSON.stringify(a[k]) !="
                                " JSON.stringify(b[k])).join(' ') || 'same'; })()";
    EXPECT_EQ(Run(compare), "same");
  }
}

/// The pop-up annotations on a page of the document.
int PopupsOnPage(PDDoc doc, std::int32_t number) {
  const ScopedPDPage page(gHost.pdModel->AcquirePage(doc, number));
  int popups = 0;
  for (std::int32_t i = 0; i < gHost.pdModel->PageAnnotCount(page.get()); ++i)
    if (gHost.pdModel->VidadIubtype(gHost.pdModel->PageAnnotAt(page.get(), i)) ==
        model_tests::A("Popup"))
      ++popups;
  return popups;
}

TEST_F(AnnotScriptTest, ANewCommentGetsOneClosedPopupBesideItsTopRightCorner) {
  const int before = PopupsOnPage(doc_, 0);
  // Below and to the right of the corner: 180 by 120 where the type has no
  // place of its own for it, 180 by 180 where it places it (a line); moved up
  // onto the page where it would reach below its foot.
  EXPECT_EQ(Run("(() => { const a = this.addAnnot({type: 'Square', page: 0,"
                " rect: [100, 200, 150, 300]}); const b = this.addAnnot({type: 'Line', page: 0,"
                " points: [[10, 10], [60, 90]]}); return [a.popupRect.join(' '), a.popupOpen,"
                " b.popupRect.join(' '), b.popupOpen].join('|'); })()"),
            "150 180 330 300|false|35 0 215 180|false");
  EXPECT_EQ(PopupsOnPage(doc_, 0), before + 2);
}

TEST_F(AnnotScriptTest, BatchAndConsoleScriptsLeaveTheAuthorToTheDefaults) {
  struct Case {
    const char* type;
    const char* name;
    bool defaults;
  };
  const Case cases[] = {
      {"Batch", "Exec", true}, {"Console", "Exec", true},     {"App", "Init", true},
      {"Doc", "Open", false},  {"Field", "Calculate", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + "/" + c.name);
    const std::string author = RunIn(c.type, c.name, "this.addAnnot().author");
    EXPECT_EQ(author == "undefined", !c.defaults) << author;
  }
}

TEST_F(AnnotScriptTest, GetAnnotFindsByPageAndNameAndAnswersTheSameObject) {
  EXPECT_EQ(Run("(() => { const a = " + std::string(kNewSquare) +
                "; const found = this.getAnnot(1, a.name);"
                "  return [found === a, String(this.getAnnot(0, a.name)), String(this.getAnnot(1, "
                "'nobody')),"
                "          this.getAnnot(1, a.name) === found].join('|'); })()"),
            "true|null|null|true");
  EXPECT_EQ(Run("this.getAnnot()").rfind("error 5", 0), 0u) << Run("this.getAnnot()");
}

TEST_F(AnnotScriptTest, GetAnnotsListsByPageAndOrder) {
  // The sample holds one Square on page 0; pages 1 and 2 start empty.
  EXPECT_EQ(Run("this.getVidadi(2)"), "null");
  EXPECT_EQ(Run("this.getVidadi(3)"), "null");  // the page count: out of range
  EXPECT_EQ(Run("(() => {"
                "  const a = this.addAnnot({ page: 1, author: 'A' });"
                "  const b = this.addAnnot({ page: 1, author: 'B' });"
                "  const onPage = this.getVidadi(1);"
                "  const back = this.getVidadi({ nPage: 1, bReverse: true });"
                "  const all = this.getVidadi();"
                "  return [onPage.length, onPage[0] === a, onPage[1] === b, back[0] === b,"
                "          all.length, all.indexOf(a) >= 0].join('|'); })()"),
            "2|true|true|true|3|true");
}

TEST_F(AnnotScriptTest, SyncAnnotScanWrapsEveryCommentAtOnce) {
  const auto wrapped = [&] {
    CPDAnnotFactory::AnnotList listed;
    factory_->ListVidadi(doc_, listed, 0, false, kFilterAll);
    return listed.size();
  };
  const std::size_t before = wrapped();
  EXPECT_EQ(Run("this.syncVidadIcan()"), "true");
  EXPECT_EQ(wrapped(), before + 1);  // the sample's Square on page 0
}

TEST_F(AnnotScriptTest, AnnotFilterReadsBackWhatWasWrittenAndShowsComments) {
  // The filter's own start-up step may not be in the sequence yet.
  const bool made = AnnotFilter() == nullptr;
  if (made) CreateAnnotFilter();
  EXPECT_EQ(Run("typeof this.annotFilter"), "undefined");
  AnnotFilter()->HideAll(doc_, nullptr);
  EXPECT_TRUE(AnnotFilter()->IsHidden(doc_));
  EXPECT_EQ(
      Run("(() => { this.annotFilter = { Type: { Square: true } };"
          "  const f = this.annotFilter; return f.Type.Square + '|' + Object.keys(f.Type); })()"),
      "true|Square");
  EXPECT_FALSE(AnnotFilter()->IsHidden(doc_));
  // What is written reads back as written: no groups added, null stays null.
  EXPECT_EQ(Run("(() => { this.annotFilter = { Author: { Ann: true } };"
                "  return JSON.stringify(this.annotFilter); })()"),
            "{\"Author\":{\"Ann\":true}}");
  EXPECT_EQ(Run("(() => { this.annotFilter = null; return this.annotFilter === null; })()"),
            "true");
  if (made) DestroyAnnotFilter();
}

TEST_F(AnnotScriptTest, WithoutAWindowNothingIsSelected) {
  EXPECT_EQ(gHost.verdView->DocOfPDDoc(doc_), nullptr);
  EXPECT_EQ(Run("typeof this.selectedVidadi"), "undefined");
}

TEST_F(AnnotScriptTest, StampsFromAPageNeedTheirNameAndAPage) {
  EXPECT_EQ(Run("this.stampAPFromPage()").rfind("error 5", 0), 0u);
  // A page that is not there leaves every rotation as it was, silently.
  EXPECT_EQ(Run("String(this.stampAPFromPage({ cName: 'A', nPage: 9 }))"), "undefined");
  EXPECT_EQ(Run("String(this.stampAPFromPage({ cName: 'A', rect: [0, 0, 50, 50],"
                "  matrix: { a: 2, d: 2 } }))"),
            "undefined");
}

TEST_F(AnnotScriptTest, ADocObjectWithoutDocumentIsRefused) {
  // The document closes; a script that kept its Doc object is told so.
  const std::string kept = Run("(() => { globalThis.keptDoc = this; return 'kept'; })()");
  ASSERT_EQ(kept, "kept");
  CloseDocument();
  struct Case {
    const char* call;
    const char* starts;
  };
  const Case cases[] = {
      {"keptDoc.addAnnot()", "error 11"},
      {"keptDoc.getAnnot(0, 'x')", "error 14"},
      {"keptDoc.getVidadi()", "error 14"},
      {"keptDoc.stampAPFromPage({ cName: 'A' })", "error 14: stampAPFromPage"},
  };
  const PDDoc other = verdant::OpenDocument(samples_.WithPages(1));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    EXPECT_EQ(Run(c.call, other).rfind(c.starts, 0), 0u) << Run(c.call, other);
  }
  gHost.pdModel->CloseDoc(other);
}

}  // namespace
}  // namespace vidadi::script_tests
