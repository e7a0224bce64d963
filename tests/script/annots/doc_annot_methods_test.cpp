// The Doc object's comment methods: creating, finding and listing comments.
#include <gtest/gtest.h>

#include <string>

#include "annot_script_fixture.h"
#include "host_tables.h"
#include "model_document.h"
#include "pd_annot_filter.h"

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
