// Marking text for redaction in the window: a drag over words with the
// redaction tool, and Search and Redact marking every occurrence; then the
// saved file no longer holds the words. Marks take the text they cover as
// their note when the user asks for it.
#include <gtest/gtest.h>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <set>

#include "comments_table.h"
#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/host/cached_atom.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/prefs/pref_mgr.h"
#include "core/text/host_text.h"
#include "features/redaction/redaction_text_marks.h"
#include "features/redaction/vx_redact.h"
#include "host/runtime/alerts/alert_ops.h"
#include "host/viewer/pages/page_canvas.h"
#include "host/viewer/textselect/search_redact.h"
#include "host/window/viewer_document.h"
#include "host/window/viewer_window.h"
#include "model/pd_annot.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/viewer_driver.h"
#include "verd_text_search.h"

namespace vidadi {
namespace {

using verdant::testing::ViewerDriver;

// Marks text in a two-page document by three routes, a drag with the tool, the Search and Redact
// window and the selector table for other plug-ins, and compares the marks with the places of the
// words. Two tests then apply the marks, save, and let command-line tools read the file, so the
// result does not rest on the viewer's own view of it. The expected counts depend on the words in
// WriteTextPdf, where "Secret" also occurs in lower case and inside "Secretary". Marks are asked
// for anew after each step, since undo, deletion and applying make earlier pointers stale. Range
// lists received from the host belong to the test and are destroyed at its end.
std::string Output(const std::string& command) {
  std::string out;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::array<char, 256> chunk{};
  while (pipe && fgets(chunk.data(), chunk.size(), pipe.get()) != nullptr) out += chunk.data();
  return out;
}

/// Page 0: "Public Secret Words secret Secretary" in Helvetica 12 at
/// (72, 700), "Secret" at about x 108..143; page 1: "Secret plans".
std::string WriteTextPdf(const std::filesystem::path& folder) {
  // Kept in a variable because the writer is given only a pointer to the characters, which must
  // stay valid until write().
  const std::string path = (folder / "text.pdf").string();
  QPDF pdf;
  pdf.emptyPDF();
  QPDFObjectHandle font = pdf.makeIndirectObject(QPDFObjectHandle::parse(
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"));
  for (const char* line : {"Public Secret Words secret Secretary", "Secret plans"}) {
    QPDFObjectHandle page = pdf.makeIndirectObject(
        QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 612 792] >>"));
    page.replaceKey("/Resources", QPDFObjectHandle::parse("<< /Font << >> >>"));
    // Object handles share the dictionary they refer to, so this changes the page's own resources.
    // Both pages use the one indirect font object.
    page.getKey("/Resources").getKey("/Font").replaceKey("/F1", font);
    page.replaceKey("/Contents",
                    QPDFObjectHandle::newStream(
                        &pdf, std::string("BT /F1 12 Tf 72 700 Td (") + line + ") Tj ET"));
    // False adds the page at the end, so the order of the strings in the loop is the order of the
    // pages.
    QPDFPageDocumentHelper(pdf).addPage(page, false);
  }
  QPDFWriter writer(pdf, path.c_str());
  writer.write();
  return path;
}

// The corners run top left, top right, bottom left, bottom right, not around the box; p0 and p3
// are therefore opposite corners.
FixedQuad Quad(double left, double bottom, double right, double top) {
  const auto f = [](double v) { return Fixed::FromDouble(v); };
  return {{f(left), f(top)}, {f(right), f(top)}, {f(left), f(bottom)}, {f(right), f(bottom)}};
}

TEST(RedactionTextMarksTest, AQuadIsPutInOrderAndGrownByHalfAPoint) {
  // Each side moves outward by half a point: left 100 to 99.5, right 200 to 200.5, bottom 500 to
  // 499.5 and top 510 to 510.5.
  const FixedQuad grown = Quad(99.5, 499.5, 200.5, 510.5);
  const FixedQuad upright = Quad(100, 500, 200, 510);
  // The same line given bottom pair first and right to left.
  const FixedQuad turned{upright.p3, upright.p2, upright.p1, upright.p0};
  // Without the ordering the turned quad would be grown inward, because its first corner is the
  // bottom right one.
  for (const FixedQuad& given : {upright, turned}) EXPECT_EQ(GrownMarkQuad(given), grown);
}

TEST(RedactionTextMarksTest, TheWordsOfASearchAreEachSearchedOnce) {
  using verdant::textselect::SearchTexts;
  using Texts = std::vector<QString>;
  // As a phrase the text is searched as typed, both spaces included. With each word on its own it
  // is split at spaces and tabs, and the second "Secret" is dropped so that no occurrence is
  // marked twice.
  EXPECT_EQ(SearchTexts(QStringLiteral("Secret  Words"), false), Texts{"Secret  Words"});
  EXPECT_EQ(SearchTexts(QStringLiteral(" Secret Words\tSecret "), true),
            (Texts{"Secret", "Words"}));
  // Blank text gives no search at all, not a search for spaces.
  EXPECT_TRUE(SearchTexts(QStringLiteral("   "), false).empty());
  EXPECT_TRUE(SearchTexts(QString(), true).empty());
}

class RedactionTextTest : public ::testing::Test {
 protected:
  // The driver owns the window; the fixture only borrows the pointer for saving.
  void SetUp() override { window_ = &viewer.Open(WriteTextPdf(samples.folder())); }

  PDDoc Doc() const { return gHost.verdView->PDDocOfDoc(gHost.verdView->GetActiveDoc()); }

  // Turns a point on the first page, in points from the bottom left, into the whole device pixel
  // that the mouse steps need.
  QPoint Shown(double x, double y) const {
    double atX = 0, atY = 0;
    gHost.verdView->PagePointToDevice(viewer.canvas().pageView(), 0, x, y, &atX, &atY);
    return {static_cast<int>(std::lround(atX)), static_cast<int>(std::lround(atY))};
  }

  QAction* Button(const char* name) const {
    return viewer.window().findChild<QAction*>(QString::fromUtf8(name));
  }

  // Collects the marks page by page into a list of its own, so a test can delete them while it
  // walks through the result.
  std::vector<CPDAnnot*> AllMarks() const {
    std::vector<CPDAnnot*> all;
    for (const auto& [page, marks] : CVXRedact::Instance()->MarksOf(Doc()))
      all.insert(all.end(), marks.begin(), marks.end());
    return all;
  }

  // A mark without quads, or with a value that is no array, gives an empty list, which the callers
  // catch by asserting the size.
  static std::vector<FixedQuad> QuadsOf(CPDAnnot& mark) {
    CAgg value;
    mark.GetProperty(CachedAtom("quads").Get(), value);
    std::vector<FixedQuad> quads;
    if (value.GetKind() != kAggArray) return quads;
    for (CAgg& quad : value.AsArray()) quads.push_back(quad.AsFixedQuad());
    return quads;
  }

  /// Marks with Search and Redact, answering its window.
  void SearchAndMark(const QString& text, bool eachWord, bool wholeWords, bool matchCase) {
    QAction* search = Button("Vidadi:Tool:SearchRedact");
    ASSERT_NE(search, nullptr) << "Search and Redact is on the Redaction toolbar";
    ASSERT_TRUE(search->isEnabled());
    // Set by the callback, and only for a dialog of the right name; without it a search that
    // opened no window would look like one that found nothing.
    bool asked = false;
    // The answer is handed over before the trigger, because the dialog opens and is answered while
    // trigger() runs.
    viewer.AnswerDialog([&](QDialog* dialog) {
      asked = dialog->objectName() == QStringLiteral("searchRedactDialog");
      dialog->findChild<QLineEdit*>(QStringLiteral("searchRedactText"))->setText(text);
      dialog->findChild<QRadioButton*>(QStringLiteral("searchRedactWords"))->setChecked(eachWord);
      dialog->findChild<QCheckBox*>(QStringLiteral("searchRedactWholeWords"))
          ->setChecked(wholeWords);
      dialog->findChild<QCheckBox*>(QStringLiteral("searchRedactMatchCase"))->setChecked(matchCase);
      dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    search->trigger();
    EXPECT_TRUE(asked);
  }

  /// The notes of the saved file's marks, by page (none for a mark without).
  std::map<int, std::multiset<std::string>> SavedMarkNotes() {
    // Saves a copy and reads it with qpdf, so the notes compared are those in the file and not
    // those the viewer holds in memory.
    const std::string saved = (samples.folder() / "noted.pdf").string();
    window_->document()->SaveAs(saved);
    QPDF pdf;
    pdf.processFile(saved.c_str());
    std::map<int, std::multiset<std::string>> notes;
    int page = 0;
    for (QPDFPageObjectHelper& each : QPDFPageDocumentHelper(pdf).getAllPages()) {
      QPDFObjectHandle annots = each.getObjectHandle().getKey("/Annots");
      // The array test sits in the loop condition so that a page without annotations is simply
      // passed over.
      for (int i = 0; annots.isArray() && i < annots.getArrayNItems(); ++i) {
        QPDFObjectHandle annot = annots.getArrayItem(i);
        if (!annot.getKey("/Subtype").isNameAndEquals("/Redact")) continue;
        QPDFObjectHandle contents = annot.getKey("/Contents");
        // A missing note is counted under a name of its own, so it differs from an empty one. The
        // multiset ignores the order of the annotations but keeps equal notes apart. A page gets
        // an entry only when it has a redaction mark.
        notes[page].insert(contents.isString() ? contents.getUTF8Value() : "(none)");
      }
      // Counts pages without marks too, so the keys stay true page indexes.
      ++page;
    }
    return notes;
  }

  void ApplyAndSave(const std::vector<const char*>& gone, const std::vector<const char*>& kept) {
    // Applying is confirmed; the hidden information is kept.
    int asked = 0;
    // The first question gets answer 1 and later ones get 2. The count is checked afterwards, so a
    // question more or less than the two expected fails the test.
    verdant::SetAlertPresenter([&asked](verdant::AlertRequest&) { return ++asked == 1 ? 1 : 2; });
    Button("Vidadi:Tool:ApplyRedactions")->trigger();
    // Taken out at once because it refers to the local counter, which is gone when this method
    // returns.
    verdant::SetAlertPresenter({});
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(AllMarks().empty());
    ASSERT_TRUE(window_->Save());
    const std::string saved = window_->document()->savePath();
    const std::string text = Output("pdftotext -q '" + saved + "' -");
    // Looks for plain substrings in the text of all pages, so a word that also survives elsewhere
    // has to be given with its neighbour.
    for (const char* word : gone) EXPECT_EQ(text.find(word), std::string::npos) << text;
    for (const char* word : kept) EXPECT_NE(text.find(word), std::string::npos) << text;
    // The tool's own output is thrown away and its exit status is echoed instead, which makes 0
    // the whole answer.
    EXPECT_EQ(Output("qpdf --check '" + saved + "' >/dev/null 2>&1; echo $?"), "0\n");
  }

  /// A selector of the comments table, as another plug-in reaches it.
  template <typename Proc>
  static Proc Selector(CommentsSelector selector) {
    // Null when the table cannot be had, which each caller asserts against. Nothing checks the
    // procedure's type, so the template argument must fit the selector.
    const auto* comments = reinterpret_cast<const VerdSelectorTable*>(
        gHost.core->ImportTable(gHost.core->InternAtom(kCommentsTableName), kCommentsTableVersion));
    if (comments == nullptr) return nullptr;
    return reinterpret_cast<Proc>(gHost.core->CallbackProc(comments->selectors[selector]));
  }

  /// The occurrences of a word, one range list each (destroyed by the test).
  std::vector<PDTextRangeList> Find(const char* word) const {
    const std::uint32_t options = kVerdTextSearchMatchCase | kVerdTextSearchWholeWords;
    // Asked twice: with no buffer the call only returns the count, then the second call fills a
    // vector of that size. For "Secret" this gives two lists, one on each page, as "secret" and
    // "Secretary" do not match.
    const std::int32_t count = gHost.verdView->FindTextRangeLists(Doc(), word, options, nullptr, 0);
    std::vector<PDTextRangeList> lists(static_cast<std::size_t>(count));
    gHost.verdView->FindTextRangeLists(Doc(), word, options, lists.data(), count);
    return lists;
  }

  ViewerDriver viewer;
  verdant::testing::SamplePdfs samples;
  verdant::ViewerWindow* window_ = nullptr;
};

TEST_F(RedactionTextTest, ADragOverAWordMarksItsLineGrownByHalfAPoint) {
  QAction* tool = Button("Vidadi:Tool:Redact");
  ASSERT_NE(tool, nullptr);
  tool->trigger();
  // Both ends lie just inside the word, which spans about 108 to 143, and a little above the
  // baseline at 700.
  const QPoint from = Shown(108.5, 704);
  const QPoint to = Shown(142.5, 704);
  // The flag in each step says whether the button is still down: halfway, at the end, and then
  // released at the same point.
  viewer.ClickSteps(from, {{(from + to) / 2, true}, {to, true}, {to, false}});

  const std::vector<CPDAnnot*> marks = AllMarks();
  ASSERT_EQ(marks.size(), 1u);
  // Room for one hit is enough: the call returns the number of all occurrences, here 2, and stores
  // only as many as fit, so the first is the one on the first page.
  std::vector<VerdTextHit> word(1);
  ASSERT_EQ(
      gHost.verdView->FindDocumentText(
          Doc(), "Secret", kVerdTextSearchMatchCase | kVerdTextSearchWholeWords, word.data(), 1),
      2)
      << "\"Secret\" on both pages";
  // The same corners, as far as the file keeps them.
  const std::vector<FixedQuad> quads = QuadsOf(*marks[0]);
  ASSERT_EQ(quads.size(), 1u);
  const FixedQuad expected = GrownMarkQuad(word[0].quad);
  const FixedPoint got[] = {quads[0].p0, quads[0].p1, quads[0].p2, quads[0].p3};
  const FixedPoint want[] = {expected.p0, expected.p1, expected.p2, expected.p3};
  // Compared with a tolerance because coordinates lose some digits when they are kept as numbers
  // in the file.
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(got[i].x.ToDouble(), want[i].x.ToDouble(), 0.001) << i;
    EXPECT_NEAR(got[i].y.ToDouble(), want[i].y.ToDouble(), 0.001) << i;
  }
  EXPECT_EQ(marks[0]->GetPageIndex(), 0);
  EXPECT_FALSE(gHost.verdView->TextSelectionPages(gHost.verdView->GetActiveDoc(), nullptr, nullptr))
      << "the selection goes once it is marked";
  for (const QString& failure : viewer.failures()) ADD_FAILURE() << failure.toStdString();
  // "Secret" alone could not be looked for: it remains in "Secretary" and on the second page.
  // "Public Secret" exists only where the marked word stood.
  ApplyAndSave({"Public Secret"}, {"Public", "Words secret Secretary", "Secret plans"});
}

TEST_F(RedactionTextTest, SearchAndRedactMarksEveryOccurrence) {
  struct Case {
    const char* what;
    QString text;
    bool eachWord, wholeWords, matchCase;
    std::size_t marks;
  };
  // The text has Secret, secret and Secretary on the first page and Secret on the second. Ignoring
  // case that is 4; matching "Secret" leaves out the lower-case one for 3; whole words leave out
  // Secretary for 3; both limits on "secret" leave 1. "Words plans" taken word by word finds one
  // on each page.
  const Case cases[] = {
      {"any case, inside words too", "secret", false, false, false, 4},
      {"matching case", "Secret", false, false, true, 3},
      {"whole words", "secret", false, true, false, 3},
      {"whole words in the same case", "secret", false, true, true, 1},
      {"a phrase across a space", "Secret Words", false, false, false, 1},
      {"each word on its own", "Words plans", true, false, false, 2},
      {"nothing found", "absent", false, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SearchAndMark(c.text, c.eachWord, c.wholeWords, c.matchCase);
    const std::vector<CPDAnnot*> marks = AllMarks();
    EXPECT_EQ(marks.size(), c.marks);
    // Each case must start without marks, or the next count would include those of this one.
    for (CPDAnnot* mark : marks) mark->Delete(false);
  }
  SearchAndMark("secret", false, true, false);
  ASSERT_EQ(AllMarks().size(), 3u);
  viewer.Command("Undo");
  EXPECT_TRUE(AllMarks().empty()) << "the marks of one search are one step for undo";
  viewer.Command("Redo");
  ASSERT_EQ(AllMarks().size(), 3u);
  // A hit that marks touch or share letters with is marked whole again.
  SearchAndMark("Secret Words", false, true, true);
  // The phrase occurs once, so 3 becomes 4 even though its first word carries a mark already.
  EXPECT_EQ(AllMarks().size(), 4u);
  // Takes back only the last search; the three marks of the one before remain and are applied
  // below.
  viewer.Command("Undo");
  ASSERT_EQ(AllMarks().size(), 3u);
  for (const QString& failure : viewer.failures()) ADD_FAILURE() << failure.toStdString();
  // The marks cover Secret and secret on the first page and Secret on the second. Lower-case
  // "secret" must be gone everywhere, while the capital S lets "Secretary" be checked as kept. The
  // neighbours "Words" and "plans" must survive their marked words.
  ApplyAndSave({"Secret Words", "secret", "Secret plans"},
               {"Public", "Words", "Secretary", "plans"});
}

TEST_F(RedactionTextTest, AnotherPlugInMarksRangeListsAndAsksWhetherTheyAreMarked) {
  const auto mark = Selector<CommentsMarkSearchResultsProc>(kCommentsMarkSearchResultsForRedaction);
  const auto marked = Selector<CommentsAreRangesMarkedProc>(kCommentsAreRangesRedactionMarked);
  ASSERT_NE(mark, nullptr);
  ASSERT_NE(marked, nullptr);
  const std::vector<PDTextRangeList> secret = Find("Secret");
  ASSERT_EQ(secret.size(), 2u) << "\"Secret\" on both pages";
  EXPECT_FALSE(marked(Doc(), secret[0]));
  // A null list or a null document counts as not marked and raises no error.
  EXPECT_FALSE(marked(Doc(), nullptr));
  EXPECT_FALSE(marked(nullptr, secret[0]));

  // The count of 1 hands over only the first list, so the second page stays without a mark for the
  // checks that follow.
  mark(gHost.verdView->GetActiveDoc(), secret.data(), 1, nullptr, nullptr, nullptr, 0, 0);
  const std::vector<CPDAnnot*> marks = AllMarks();
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0]->GetPageIndex(), 0);
  PDTextRange range = nullptr;
  // The callback is a plain function pointer and cannot capture, so the range goes out through the
  // last argument.
  gHost.pdModel->EnumRangeList(
      secret[0],
      [](std::int32_t page, PDTextRange r, void* out) {
        EXPECT_EQ(page, 0);
        *static_cast<PDTextRange*>(out) = r;
        return true;
      },
      &range);
  FixedQuad line{};
  // There is room for one quad and the answer must be 1, as the word lies on a single line.
  ASSERT_EQ(gHost.coreTool->RangeQuads(range, &line, 1), 1);
  const std::vector<FixedQuad> kept = QuadsOf(*marks[0]);
  ASSERT_EQ(kept.size(), 1u);
  const FixedQuad want = GrownMarkQuad(line);  // as far as the file keeps it
  // Two opposite corners are enough to fix an upright box.
  for (auto [got, wanted] : {std::pair{kept[0].p0, want.p0}, std::pair{kept[0].p3, want.p3}}) {
    EXPECT_NEAR(got.x.ToDouble(), wanted.x.ToDouble(), 0.001);
    EXPECT_NEAR(got.y.ToDouble(), wanted.y.ToDouble(), 0.001);
  }
  EXPECT_TRUE(marked(Doc(), secret[0]));
  EXPECT_FALSE(marked(Doc(), secret[1])) << "a range on a page without marks is not marked";

  // A mark beside the word covers nothing of it.
  const std::vector<PDTextRangeList> words = Find("Words");
  ASSERT_EQ(words.size(), 1u);
  EXPECT_FALSE(marked(Doc(), words[0]));

  // A selection from the first page's "Secret" to the second page's "plans"
  // comes as one list per page, chained, and is marked only when both are.
  const VXPageView view = viewer.canvas().pageView();
  double x = 0, y = 0;
  // The point lies in the middle of "Secret"; the second call, with true as its last argument,
  // extends the selection to "plans" on the next page.
  gHost.verdView->PagePointToDevice(view, 0, 125, 704, &x, &y);
  ASSERT_TRUE(gHost.verdView->StartTextSelectionAt(view, x, y, 2, false));
  gHost.verdView->PagePointToDevice(view, 1, 120, 704, &x, &y);
  ASSERT_TRUE(gHost.verdView->StartTextSelectionAt(view, x, y, 1, true));
  PDTextRangeList selected = gHost.verdView->TextSelectionRangeList(gHost.verdView->GetActiveDoc());
  ASSERT_NE(selected, nullptr);
  const PDTextRangeList second = gHost.coreTool->NextRangeList(selected);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(gHost.coreTool->NextRangeList(second), nullptr);
  // The first page's "Secret" is marked already, but the answer covers the whole chain and the
  // words after it are not.
  EXPECT_FALSE(marked(Doc(), selected)) << "the second page's part is not marked";
  mark(gHost.verdView->GetActiveDoc(), &selected, 1, nullptr, nullptr, nullptr, 1, 0);
  // One list is handed over, but its chain covers two pages: 1 mark before and 2 new ones make 3.
  EXPECT_EQ(AllMarks().size(), 3u) << "one mark more on each page";
  EXPECT_TRUE(marked(Doc(), selected));
  // The range was never handed over by itself; the larger mark on its page covers it, and that is
  // enough.
  EXPECT_TRUE(marked(Doc(), secret[1]));
  // Only the head of a chain may be destroyed. The attempt on the second list must raise an error
  // and leave it usable, since the head is destroyed right after.
  EXPECT_EQ(CatchHostError([&] { gHost.coreTool->DestroyRangeList(second); }), kErrBadParameter)
      << "a chained list belongs to the one before it";
  gHost.coreTool->DestroyRangeList(selected);
  for (PDTextRangeList list : secret) gHost.coreTool->DestroyRangeList(list);
  for (PDTextRangeList list : words) gHost.coreTool->DestroyRangeList(list);
  for (const QString& failure : viewer.failures()) ADD_FAILURE() << failure.toStdString();
}

TEST_F(RedactionTextTest, MarksTakeTheTextTheyCoverWhenTheUserAsks) {
  using Notes = std::map<int, std::multiset<std::string>>;
  const auto mark = Selector<CommentsMarkSearchResultsProc>(kCommentsMarkSearchResultsForRedaction);
  ASSERT_NE(mark, nullptr);
  const VXDoc doc = gHost.verdView->GetActiveDoc();
  const VXPageView view = viewer.canvas().pageView();
  struct Case {
    bool copy;
    Notes notes;
  };
  // Each round makes four marks: the drag gives "Secret", the search "Secret Words", and the
  // selection one mark on each page. The first page therefore has three notes and the second one.
  const Case cases[] = {
      {true,
       {{0, {"Secret", "Secret Words", "Secret Words secret Secretary"}}, {1, {"Secret plans"}}}},
      {false, {{0, {"(none)", "(none)", "(none)"}}, {1, {"(none)"}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.copy ? "copying the text" : "not copying it");
    // Set before the round makes its first mark, so that all three ways of marking run under the
    // same setting.
    CVXPrefMgr::Instance().SetValue("copyTextToMarkupAnnot", CAgg(c.copy));
    // The tool dragged over a word.
    Button("Vidadi:Tool:Redact")->trigger();
    const QPoint from = Shown(108.5, 704);
    const QPoint to = Shown(142.5, 704);
    viewer.ClickSteps(from, {{(from + to) / 2, true}, {to, true}, {to, false}});
    ASSERT_EQ(AllMarks().size(), 1u);
    // A phrase found by Search and Redact.
    SearchAndMark("Secret Words", false, false, true);
    ASSERT_EQ(AllMarks().size(), 2u);
    // Another plug-in hands over text across both pages: a mark on each.
    double x = 0, y = 0;
    gHost.verdView->PagePointToDevice(view, 0, 125, 704, &x, &y);
    // The selection begins at the start of the word although the point lies inside it, which is
    // why the note expected for the first page starts with a whole "Secret".
    ASSERT_TRUE(gHost.verdView->StartTextSelectionAt(view, x, y, 2, false));
    gHost.verdView->PagePointToDevice(view, 1, 140, 704, &x, &y);
    ASSERT_TRUE(gHost.verdView->StartTextSelectionAt(view, x, y, 1, true));
    PDTextRangeList selected = gHost.verdView->TextSelectionRangeList(doc);
    mark(doc, &selected, 1, nullptr, nullptr, nullptr, 1, 0);
    gHost.coreTool->DestroyRangeList(selected);
    // The selection was made through the host and not by the tool, so it is cleared here, before
    // the next round drags over the same word.
    gHost.verdView->ClearTextSelection(doc);
    EXPECT_EQ(SavedMarkNotes(), c.notes);
    // The note is the hidden text itself: no icon beside the mark tells of it.
    std::vector<VerdIcon> icons;
    CVXRedact::Instance()->GetStatusIcons(AllMarks().front()->GetAnnotHandle(), view, icons);
    EXPECT_TRUE(icons.empty());
    for (CPDAnnot* each : AllMarks()) each->Delete(false);
  }
  // The preference belongs to one instance for the whole process, so it is switched off again for
  // the tests that run later.
  CVXPrefMgr::Instance().SetValue("copyTextToMarkupAnnot", CAgg(false));
  for (const QString& failure : viewer.failures()) ADD_FAILURE() << failure.toStdString();
}

/// A progress monitor that keeps what it is told.
struct TellingMonitor {
  std::vector<std::int32_t> values;
  std::vector<std::string> texts;
  int asked = 0;
  int stopAt = 0;  // the cancel question that answers yes; 0 never

  // The monitor's entries are plain functions; the object they write to comes back through the
  // data pointer.
  static void Value(std::int32_t value, void* data) {
    static_cast<TellingMonitor*>(data)->values.push_back(value);
  }
  static void Text(SXText text, void* data) {
    CHostText copy(text);
    std::size_t count = 0;
    const char* bytes = copy.GetBytes(&count, HostTextForm::kPDFText);
    static_cast<TellingMonitor*>(data)->texts.emplace_back(bytes, count);
  }
  static bool Cancel(void* data) {
    auto& self = *static_cast<TellingMonitor*>(data);
    // Counts first and compares then, so a stopAt of 3 answers yes to the third question. With 0
    // no question matches, because the count is at least 1 by then.
    return ++self.asked == self.stopAt;
  }
};

TEST_F(RedactionTextTest, MarkingHandedListsToldAsItGoesAndStopsWhenCancelled) {
  const auto mark = Selector<CommentsMarkSearchResultsProc>(kCommentsMarkSearchResultsForRedaction);
  ASSERT_NE(mark, nullptr);
  const std::vector<PDTextRangeList> found = Find("Secret");
  ASSERT_EQ(found.size(), 2u);
  // The begin, end and duration entries are left null, so marking must do without them.
  const VerdProgressMonitor monitor{.size = sizeof(VerdProgressMonitor),
                                    .BeginOperation = nullptr,
                                    .EndOperation = nullptr,
                                    .SetDuration = nullptr,
                                    .SetCurrentValue = &TellingMonitor::Value,
                                    .SetText = &TellingMonitor::Text};
  // The placeholder is filled with the number of lists done so far, not with the value given to
  // the monitor: at a step of 10 the value 2 goes with "Marked 20 so far".
  const CHostText progressTemplate("Marked $PAGE_ONE$ so far", HostTextForm::kPDFText);
  struct Case {
    const char* what;
    std::size_t lists;
    std::int32_t step, start;
    int stopAt;
    std::vector<std::int32_t> values;
    std::vector<std::string> texts;
    std::size_t marks;
  };
  // A report comes when the count reaches a multiple of the step. 25 lists at step 10 report at 10
  // and 20 and not at the end. Starting from 5, six lists count from 6 to 11 and pass 10 once. The
  // cancel question comes before each list, so a yes to the third leaves 2 marks.
  const Case cases[] = {
      {"every tenth list", 25, 10, 0, 0, {1, 2}, {"Marked 10 so far", "Marked 20 so far"}, 25},
      {"counted on from the start", 6, 10, 5, 0, {1}, {"Marked 10 so far"}, 6},
      {"a step of 0 counts every list", 3, 0, 0, 0, {1, 2, 3}, {}, 3},
      {"cancelled before the third", 5, 1, 0, 3, {1, 2}, {}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The same pieces of text may be handed more than once.
    std::vector<PDTextRangeList> lists;
    // Alternates between the two lists found, so 25 entries are 13 of one and 12 of the other, and
    // each entry still gets a mark of its own.
    for (std::size_t i = 0; i < c.lists; ++i) lists.push_back(found[i % found.size()]);
    TellingMonitor told;
    told.stopAt = c.stopAt;
    // The monitor and the cancel question each have their own data pointer; both lead to the same
    // object here.
    const CommentsSearchProgress progress{sizeof(CommentsSearchProgress), &monitor, &told,
                                          &TellingMonitor::Cancel, &told};
    // Cases that expect no texts pass no template, which shows that values are still reported
    // without one.
    mark(gHost.verdView->GetActiveDoc(), lists.data(), static_cast<std::int32_t>(lists.size()),
         &progress, c.texts.empty() ? nullptr : progressTemplate.get(), nullptr, c.step, c.start);
    EXPECT_EQ(told.values, c.values);
    EXPECT_EQ(told.texts, c.texts);
    EXPECT_EQ(AllMarks().size(), c.marks);
    if (c.stopAt > 0) {
      EXPECT_EQ(told.asked, c.stopAt) << "a cancel is not asked again";
    }
    // Also leaves the next case without marks. For the cancelled call it shows that the two marks
    // made before the stop are one step as well.
    viewer.Command("Undo");
    EXPECT_TRUE(AllMarks().empty()) << "the marks of one call are one step for undo";
  }
  // Destroys the two lists found and not the longer vector, which holds the same handles several
  // times over.
  for (PDTextRangeList list : found) gHost.coreTool->DestroyRangeList(list);
  for (const QString& failure : viewer.failures()) ADD_FAILURE() << failure.toStdString();
}

}  // namespace
}  // namespace vidadi
