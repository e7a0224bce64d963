// Annotation objects: their properties, methods, access rule and life.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/host/host_tables.h"
#include "core/script/qs_held_object.h"
#include "core/script/qs_val.h"
#include "host/document/model/model_document.h"
#include "script/annots/aes_annot.h"
#include "tests/script/annots/annot_script_fixture.h"

namespace vidadi::script_tests {
namespace {

/// Defines `a`, a new Square on page 0 named "abc", then evaluates `body`.
std::string WithSquare(const std::string& body) {
  // The arrow function keeps `this` as the Doc object that Run passes in. `body` must return
  // something itself: without a return, the answer reads "undefined".
  return "(() => { const a = this.addAnnot({ page: 0, rect: [0, 0, 10, 10], author: 'Ann', "
         "contents: 'hello' }); a.name = 'abc'; " +
         body + " })()";
}

// rfind with position 0 can match only at the very start, so the rest of the text is not searched.
bool StartsWith(const std::string& text, const std::string& start) {
  return text.rfind(start, 0) == 0;
}

// The last value of the first script is read through a new lookup by page and name, so a write has
// to show there as well as on `a`.
TEST_F(AnnotScriptTest, PropertiesAreReadAndWrittenThroughTheModel) {
  EXPECT_EQ(
      Run(WithSquare("a.contents = 'changed'; a.author = 'Bo';"
                     "return [a.contents, a.author, this.getAnnot(0, 'abc').contents].join('|');")),
      "changed|Bo|changed");
  EXPECT_EQ(
      Run(WithSquare("const r = a.setProps({ contents: 'both', author: 'Cy' });"
                     "const p = a.getProps();"
                     "return [r, p.contents, p.author, p.type, p.name === a.name].join('|');")),
      "true|both|Cy|Square|true");
  // An unknown name is no property of the comment: the engine's own answer.
  EXPECT_EQ(Run(WithSquare("return typeof a.noSuchProperty;")), "undefined");
  EXPECT_EQ(Run(WithSquare("return a.uiType + '|' + (a.doc === this);")), "Square|true");
  EXPECT_EQ(Run(WithSquare("return typeof a.popupHeelPoint;")), "object");
}

TEST_F(AnnotScriptTest, SetPropsWantsOneObject) {
  // No argument, a number, and two objects are all turned away with the same number.
  for (const char* call : {"a.setProps()", "a.setProps(3)", "a.setProps({}, {})"}) {
    SCOPED_TRACE(call);
    EXPECT_TRUE(StartsWith(Run(WithSquare(std::string("return ") + call + ";")), "error 5"));
  }
}

TEST_F(AnnotScriptTest, ToStringGivesPageAndName) {
  EXPECT_EQ(Run(WithSquare("return a.toString();")), "[Markup    0 abc]");
}

TEST_F(AnnotScriptTest, ADestroyedCommentAnswersThatItIsGone) {
  // `gone` stays in the global object because the later Run calls are separate scripts in the same
  // engine. The join runs left to right: destroy() finishes first, so the lookup after it already
  // answers null.
  EXPECT_EQ(Run(WithSquare("globalThis.gone = a; const b = this.getAnnot(0, 'abc');"
                           "return b.destroy() + '|' + this.getAnnot(0, 'abc');")),
            "true|null");
  struct Case {
    const char* expression;
    const char* starts;
  };
  // Two numbers tell the cases apart: the methods getProps, toString and setProps and the property
  // uiType give 13, while destroy() and a read or write of author give 11.
  const Case cases[] = {
      {"gone.getProps()", "error 13"},     {"gone.toString()", "error 13"},
      {"gone.setProps({})", "error 13"},   {"gone.uiType", "error 13"},
      {"gone.destroy()", "error 11"},      {"gone.author", "error 11"},
      {"(gone.author = 'x')", "error 11"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expression);
    const std::string answer = Run(c.expression);
    EXPECT_TRUE(StartsWith(answer, c.starts)) << answer;
  }
  // The prototype has no comment behind it.
  EXPECT_TRUE(StartsWith(Run("Object.getPrototypeOf(gone).getProps()"), "error 13"));
  EXPECT_TRUE(StartsWith(Run("Object.getPrototypeOf(gone).destroy()"), "error 11"));
}

TEST_F(AnnotScriptTest, CommentsDeletedOrClosedElsewhereLeaveUsableObjects) {
  ASSERT_EQ(Run(WithSquare("globalThis.kept = a; return 'kept';")), "kept");
  CPDAnnotFactory::AnnotList listed;
  factory_->ListPageVidadi(doc_, 0, listed, 0, false, kFilterAll);
  ASSERT_FALSE(listed.empty());
  // Other code finds the comment behind an object through its private data.
  const CQS::Val kept(engine_);
  // `kept` is a global, so this script needs neither an event nor a Doc object as `this`.
  ASSERT_TRUE(gHost.qshft->RunScript(engine_, "kept", "t.js", 1, nullptr, nullptr, kept.handle()));
  const QSHeldObject object = kept.GetObject();
  // The private data under this key is a function, not an object. It takes the companion and
  // answers the comment's current handle.
  const auto handleOf =
      reinterpret_cast<GetPDAnnotProc>(gHost.qshft->GetPrivateData(object.get(), "getPDAnnot"));
  CAESAnnot* companion = CAESAnnot::Of(object.get());
  ASSERT_NE(companion, nullptr);
  CPDAnnot* annot = companion->annot();
  ASSERT_NE(annot, nullptr);
  EXPECT_EQ(handleOf(companion), annot->GetAnnotHandle());
  // This deletes from the C++ side, without the script's destroy(). `annot` must not be used from
  // here on, but the companion still has to answer, with a null handle, because the script object
  // lives on.
  factory_->DeleteVidadi({annot}, false);
  EXPECT_EQ(handleOf(companion), nullptr);
  EXPECT_TRUE(StartsWith(Run("kept.getProps()"), "error 13"));

  ASSERT_EQ(Run(WithSquare("globalThis.open = a; return 'kept';")), "kept");
  CloseDocument();
  // doc_ is closed now, and Run needs an open document for its `this`, so another one stands in.
  // The object under test still belongs to the closed one.
  const PDDoc other = verdant::OpenDocument(samples_.WithPages(1));
  EXPECT_TRUE(StartsWith(Run("open.toString()", other), "error 13"));
  gHost.pdModel->CloseDoc(other);
}

class LockedDocumentTest : public AnnotScriptTest {
 protected:
  /// The sample, encrypted with an empty user password and no right to
  /// change comments.
  PDDoc OpenLocked() {
    const std::string plain = samples_.WithPages(1);
    const std::string locked = (samples_.folder() / "locked.pdf").string();
    const std::string command =
        "qpdf --encrypt '' owner 256 --modify=none -- " + plain + " " + locked + " 2>/dev/null";
    // EXPECT rather than ASSERT, since ASSERT returns without a value and this function returns a
    // document. The caller's ASSERT_NE stops the test if none comes back. qpdf's own messages are
    // discarded, so this text is what explains a failure.
    EXPECT_EQ(std::system(command.c_str()), 0) << "qpdf could not encrypt the sample";
    return verdant::OpenDocument(locked);
  }
};

TEST_F(LockedDocumentTest, RefusedChangesNameTheirPropertyAndChangeNothing) {
  const PDDoc locked = OpenLocked();
  ASSERT_NE(locked, nullptr);
  const auto run = [&](const std::string& body) {
    return Run("(() => { const a = this.getVidadi(0)[0]; " + body + " })()", locked);
  };
  const std::string before = run("return a.author;");
  // The refusal has to start with the property's name after the number, so that a script can tell
  // which assignment failed.
  EXPECT_TRUE(StartsWith(run("a.contents = 'x';"), "error 11: contents"))
      << run("a.contents = 'x';");
  // Opening the pop-up is accepted even in this document, unlike the changes to contents and
  // author.
  EXPECT_EQ(run("a.popupOpen = true; return 'placed';"), "placed");
  // One call mixes an accepted property with a refused one. The error must name author, not
  // popupOpen, which comes first in the object.
  EXPECT_TRUE(
      StartsWith(run("a.setProps({ popupOpen: false, author: 'Mallory' });"), "error 11: author"));
  EXPECT_EQ(run("return a.author;"), before);
  EXPECT_TRUE(StartsWith(run("return a.destroy();"), "error 11"));
  EXPECT_TRUE(StartsWith(Run("this.addAnnot()", locked), "error 11: addAnnot"));
  EXPECT_TRUE(
      StartsWith(Run("this.stampAPFromPage({ cName: 'A' })", locked), "error 11: stampAPFromPage"));
  // The catalog still has no Names entry, so the refused stampAPFromPage left nothing behind
  // there.
  EXPECT_EQ(
      gHost.zil->ObjectType(gHost.zil->DictGet(
          gHost.zil->DocRoot(gHost.pdModel->ZilDocOfDoc(locked)), gHost.core->InternAtom("Names"))),
      kZilNull);
  // Reading is never refused by a file's permissions.
  EXPECT_EQ(run("return typeof a.getProps();"), "object");
  gHost.pdModel->CloseDoc(locked);
}

}  // namespace
}  // namespace vidadi::script_tests
