// Comments of one version of a document copied onto the same words of the
// next, in the real window: paragraphs inserted, removed and changed (so
// that lines reflow and page breaks move), comments whose text is gone,
// replies met out of order, the source left as it was, the dialog and the
// comparison's Stop button.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QProgressDialog>
#include <QTest>
#include <QTimer>

#include <algorithm>

#include "core/agg/agg_containers.h"
#include "core/host/cached_atom.h"
#include "core/host/host_tables.h"
#include "features/migrate/migrate_vidadi.h"
#include "features/migrate/page_words.h"
#include "host/bars/menus/host_commands.h"
#include "model/filter/pd_annot_filter.h"
#include "model/pd_annot.h"
#include "tests/features/migrate/migration_fixture.h"

namespace vidadi::testing {
namespace {

using verdant::testing::ViewerDriver;

CachedAtom gRect("rect");
CachedAtom gInReplyTo("inReplyTo");
CachedAtom gName("name");
CachedAtom gContents("contents");

// Reads the stored property instead of computing a box, so the annotation must carry a rectangle;
// the outcome of GetProperty is not looked at.
FixedRect RectOf(CPDAnnot& annot) {
  CAgg value;
  annot.GetProperty(gRect.Get(), value);
  return value.AsFixedRect();
}

/// The first paragraph of each kind the edit makes (every 4th): one kept
/// as it was, one removed, one with words inserted in its middle.
constexpr int kEvery = 4;
constexpr int kKept = 3;        // 3 % 4 == 3: untouched, after an insertion before paragraph 4
constexpr int kRemoved = 5;     // 5 % 4 == 1: removed
constexpr int kChanged = 6;     // 6 % 4 == 2: words inserted in its middle
// 31 is 7 * 4 + 3, the same kind as kKept, but with seven rounds of edits ahead of it.
constexpr int kLaterKept = 31;  // kept, pages further on

// GoogleTest builds a new object for each test, so the comments one test makes never reach the
// documents of the next.
class MigrateTest : public ::testing::Test {
 protected:
  // The second text is derived from the first before either is moved into the fixture. Both share
  // word ids, which is how Find() tells where a word of the first version went.
  void SetUp() override {
    VersionText first = VersionText::Prose(40, 7);
    VersionText second = first.Edited(kEvery, 11);
    fixture.OpenVersions(std::move(first), std::move(second));
  }

  /// Words [offset, offset + count) of a paragraph in the first version.
  std::vector<PlacedWord> FirstWords(int paragraph, int offset, int count) {
    // The words asked for must exist, as the result of Find is dereferenced directly; (5, 3, 2)
    // gives words 3 and 4 of paragraph 5.
    std::vector<PlacedWord> words;
    for (int i = 0; i < count; ++i)
      words.push_back(*fixture.firstText().Find({paragraph, offset + i}));
    return words;
  }

  // Only the first and last word count: indexes 12, 13 and 14 become the half-open range [12, 15).
  // The words must therefore be consecutive and on one page, since an index is relative to its
  // page.
  CPDAnnot* HighlightOf(const std::vector<PlacedWord>& words) {
    return MigrationFixture::Highlight(fixture.first(), words.front().page, words.front().index,
                                       words.back().index + 1);
  }

  // Hands back the copies in the order the run made them. The run goes page by page, and on a page
  // in the order the originals were made, so the tests match copies to originals by position.
  std::vector<CPDAnnot*> Migrate() {
    std::vector<CPDAnnot*> made;
    EXPECT_TRUE(MigrateVidadi(fixture.first(), fixture.second(), false, made));
    return made;
  }

  MigrationFixture fixture;
};

// Identity is checked through word ids: every marked word is looked up in the second text, and the
// copy must cover exactly the indexes found there.
TEST_F(MigrateTest, HighlightsLandOnTheSameWordsAcrossMovedLinesAndPages) {
  struct Case {
    int paragraph;
    int offset;
    int count;
  };
  // Kept, in a paragraph that moved down behind an inserted one, and on
  // both sides of the words inserted into a changed paragraph.
  const Case cases[] = {{0, 2, 3}, {kKept, 10, 2}, {kChanged, 1, 3}, {kChanged, 40, 2}, {30, 5, 4}};
  // The cases stand in ascending paragraph order, which is also the page order of the run, so
  // marked[i] and made[i] belong together further down.
  std::vector<std::vector<PlacedWord>> marked;
  for (const Case& c : cases) {
    marked.push_back(FirstWords(c.paragraph, c.offset, c.count));
    // One line each, so that the copy is one line as well.
    ASSERT_EQ(marked.back().front().page, marked.back().back().page);
    // A highlight that was not made would shift the pairing of copies and cases, so the test ends
    // here rather than compare the wrong ones.
    ASSERT_NE(HighlightOf(marked.back()), nullptr);
  }
  // The page breaks really moved: a marked word's page differs.
  const PlacedWord& last = marked.back().front();
  // Page and index are folded into one number, so a change in either one counts: page 1, index 15
  // gives 1015 and page 2, index 15 gives 2015. The two cannot run into each other while a page
  // holds fewer than 1000 words.
  EXPECT_NE(
      fixture.secondText().Find(last.id)->page * 1000 + fixture.secondText().Find(last.id)->index,
      last.page * 1000 + last.index);

  const std::vector<CPDAnnot*> made = Migrate();
  // Fatal on purpose, because the loop below indexes made with the positions of marked.
  ASSERT_EQ(made.size(), marked.size());
  for (std::size_t i = 0; i < marked.size(); ++i) {
    SCOPED_TRACE(i);
    const PlacedWord start = *fixture.secondText().Find(marked[i].front().id);
    std::vector<int> expected;
    for (const PlacedWord& word : marked[i])
      expected.push_back(fixture.secondText().Find(word.id)->index);
    // The type must survive as well: a highlight whose words are still there may not be turned
    // into a note, as happens when its text is gone.
    EXPECT_EQ(made[i]->GetSubtype(), CachedAtom("Highlight").Get());
    EXPECT_EQ(made[i]->GetPageIndex(), start.page);
    // Equality of the whole lists catches both a word that was missed and a neighbour that was
    // covered too.
    EXPECT_EQ(MigrationFixture::WordsUnder(fixture.second(), start.page,
                                           MigrationFixture::QuadsOf(*made[i])),
              expected);
    EXPECT_TRUE(MigrationFixture::IsPending(*made[i]));
  }
}

// Two comments, two outcomes: the highlight in a removed paragraph has no words to go to and
// becomes a note on its old page, while the note in a kept paragraph follows the text.
TEST_F(MigrateTest, CommentsWhoseTextIsGoneKeepTheirPlaceAsNotes) {
  const std::vector<PlacedWord> gone = FirstWords(kRemoved, 3, 2);
  CPDAnnot* highlight = HighlightOf(gone);
  ASSERT_NE(highlight, nullptr);
  // Taken before the migration as the yardstick for where the replacing note should appear.
  const FixedRect rect = RectOf(*highlight);
  // A note on a kept word lands on that word's centre wherever it went.
  const PlacedWord anchor = FirstWords(kLaterKept, 20, 1).front();
  const FixedPoint at{Fixed::FromDouble((anchor.left + anchor.right) / 2),
                      Fixed::FromDouble((anchor.bottom + anchor.top) / 2)};
  CPDAnnot* note = MigrationFixture::Note(fixture.first(), anchor.page, at);
  ASSERT_NE(note, nullptr);
  // The box is read back because the note's centre need not be the point it was made at; the
  // search for the nearest word below starts from this box.
  const FixedRect noteRect = RectOf(*note);

  const std::vector<CPDAnnot*> made = Migrate();
  // Paragraph 5 comes before paragraph 31, so made[0] stems from the highlight and made[1] from
  // the note.
  ASSERT_EQ(made.size(), 2u);
  CPDAnnot& placed = *made[0];
  EXPECT_EQ(placed.GetSubtype(), CachedAtom("Text").Get());
  EXPECT_EQ(placed.GetPageIndex(), gone.front().page);
  const FixedRect now = RectOf(placed);
  const double centreX = (rect.left.ToDouble() + rect.right.ToDouble()) / 2;
  // Only the left edge is bounded, with one unit of slack: for an old centre at x = 200, a left
  // edge up to 201 passes.
  EXPECT_LE(now.left.ToDouble(), centreX + 1);
  EXPECT_TRUE(MigrationFixture::IsPending(placed));

  // The note's centre lands on the centre of the word nearest to its old
  // centre, wherever that word went; its size stays.
  const auto mid = [](Fixed a, Fixed b) { return (a.ToDouble() + b.ToDouble()) / 2; };
  const double oldX = mid(noteRect.left, noteRect.right);
  const double oldY = mid(noteRect.bottom, noteRect.top);
  const PlacedWord* nearest = nullptr;
  // Larger than any squared distance on an ordinary page: 600 by 800 units give at most 1,000,000.
  double best = 1e9;
  for (const PlacedWord& w : fixture.firstText().placed()) {
    if (w.page != anchor.page) continue;
    // The host's own quads are measured here, not the generator's boxes, so that the expected
    // centre and the one checked at the end come from the same source.
    const std::vector<FixedQuad> q =
        MigrationFixture::WordQuads(fixture.first(), w.page, w.index, w.index + 1);
    // p0 and p1 are the upper corners and p2 a lower one, so p0.x to p1.x spans the width and p2.y
    // to p0.y the height.
    const double dx = mid(q[0].p0.x, q[0].p1.x) - oldX;
    const double dy = mid(q[0].p0.y, q[0].p2.y) - oldY;
    // Squared distances rank the same as real ones, so no root is needed. On a tie the earlier
    // word stays.
    if (dx * dx + dy * dy < best) {
      best = dx * dx + dy * dy;
      nearest = &w;
    }
  }
  ASSERT_NE(nearest, nullptr);
  // The word is expected to survive, which holds for one in a kept paragraph such as 31; a word of
  // a removed paragraph would have no place to look up.
  const PlacedWord moved = *fixture.secondText().Find(nearest->id);
  const std::vector<FixedQuad> word =
      MigrationFixture::WordQuads(fixture.second(), moved.page, moved.index, moved.index + 1);
  ASSERT_FALSE(word.empty());
  const FixedRect noteNow = RectOf(*made[1]);
  EXPECT_EQ(made[1]->GetPageIndex(), moved.page);
  // The size is compared by width, almost exactly, whereas the centres below may differ by half a
  // unit.
  EXPECT_NEAR((noteNow.right - noteNow.left).ToDouble(),
              (noteRect.right - noteRect.left).ToDouble(), 0.01);
  EXPECT_NEAR(mid(noteNow.left, noteNow.right), mid(word[0].p0.x, word[0].p1.x), 0.5);
  EXPECT_NEAR(mid(noteNow.bottom, noteNow.top), mid(word[0].p0.y, word[0].p2.y), 0.5);
}

// One highlight sits on words that survive and one on words that are removed, so both ways of
// placing a comment run before the source is compared.
TEST_F(MigrateTest, TheSourceStaysAsItWas) {
  HighlightOf(FirstWords(0, 0, 2));
  HighlightOf(FirstWords(kRemoved, 0, 2));
  const std::vector<CPDAnnot*> before = MigrationFixture::Comments(fixture.first());
  std::vector<std::vector<FixedQuad>> quads;
  for (CPDAnnot* annot : before) quads.push_back(MigrationFixture::QuadsOf(*annot));
  // Read after the highlights were added, so that a difference later on can only come from the
  // migration.
  const std::uint32_t flags = gHost.pdModel->DocFlags(fixture.first());
  Migrate();
  const std::vector<CPDAnnot*> after = MigrationFixture::Comments(fixture.first());
  // Checked first because before, after and quads are walked with one index.
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < after.size(); ++i)
    EXPECT_EQ(MigrationFixture::QuadsOf(*after[i]), quads[i]);
  EXPECT_EQ(gHost.pdModel->DocFlags(fixture.first()), flags);
}

// Replies name their parent, so a copy can be linked only once its parent's copy exists. The page
// holds d ahead of its ancestors b and c, and a copy made in plain page order would meet d too
// early.
TEST_F(MigrateTest, AReplyChainMetOutOfOrderIsMadeParentsFirst) {
  const PlacedWord word = FirstWords(0, 1, 1).front();
  CPDAnnot* root = MigrationFixture::Note(
      fixture.first(), word.page,
      {Fixed::FromDouble((word.left + word.right) / 2), Fixed::FromDouble(word.bottom + 4)});
  ASSERT_NE(root, nullptr);
  // The link is made by the parent's name property, not by a pointer, so the parent must already
  // exist when its reply is made.
  const auto reply = [&](CPDAnnot* parent, const char* text) {
    CAgg props;
    props.AsAtomDict();
    props.EntryByAtom(CachedAtom("type").Get()) = CAgg(CachedAtom("Text").Get());
    props.EntryByAtom(CachedAtom("page").Get()) = CAgg(word.page);
    CAgg name;
    parent->GetProperty(gName.Get(), name);
    props.EntryByAtom(gInReplyTo.Get()) = name;
    props.EntryByAtom(gContents.Get()) = CAgg(CHostText(text, HostTextForm::kPDFText));
    return MigrationFixture::Make(fixture.first(), std::move(props));
  };
  // On the page: root, d, b, c, with the chain root <- b <- c <- d.
  CPDAnnot* d = reply(root, "d");
  CPDAnnot* b = reply(root, "b");
  CPDAnnot* c = reply(b, "c");
  CAgg toC;
  c->GetProperty(gName.Get(), toC);
  // d was first made as a reply to root, since c did not exist yet; pointing it to c now leaves d
  // in its early place on the page.
  d->SetProperty(gInReplyTo.Get(), toC, AnnotChange::kQuiet);
  // Proves that the chain stands before the migration is judged by it.
  ASSERT_EQ(d->GetInReplyTo(), c);

  const std::vector<CPDAnnot*> made = Migrate();
  ASSERT_EQ(made.size(), 4u);
  std::vector<std::string> texts;
  for (CPDAnnot* annot : made) {
    CHostText text;
    annot->GetTextProperty(gContents.Get(), text);
    std::size_t n = 0;
    // The length comes back in n and the pointer may be null, which counts as no text. Zero bytes
    // at the end are cut off below so that they don't spoil the comparison.
    const char* bytes = text.GetBytesWithEncodingArg(&n, HostTextForm::kUnicode, kUnicodeUTF8);
    std::string utf8 = bytes == nullptr ? "" : std::string(bytes, n);
    while (!utf8.empty() && utf8.back() == '\0') utf8.pop_back();
    texts.push_back(utf8);
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"", "b", "c", "d"}));
  // The copies must link to each other; a link to an original in the first document would fail
  // here.
  EXPECT_EQ(made[1]->GetInReplyTo(), made[0]);
  EXPECT_EQ(made[2]->GetInReplyTo(), made[1]);
  EXPECT_EQ(made[3]->GetInReplyTo(), made[2]);
}

// MigrateVidadi does not return until the run ends, so the progress dialog has to be cancelled
// from a timer that fires while the call is still processing events.
TEST_F(MigrateTest, StoppingTheComparisonMakesNothing) {
  HighlightOf(FirstWords(0, 0, 2));
  const std::size_t before = MigrationFixture::Comments(fixture.second()).size();
  bool stopped = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    // The dialog is not handed out to the test, so it is searched for by class and object name
    // among the open windows.
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (auto* progress = qobject_cast<QProgressDialog*>(widget);
          progress != nullptr && progress->objectName() == "DocCompareProgress") {
        progress->cancel();
        stopped = true;
      }
  });
  // Must start before the call that blocks. An interval of 0 fires whenever the event loop has
  // nothing else to do, so the dialog is met soon after it appears.
  poll.start(0);
  std::vector<CPDAnnot*> made;
  EXPECT_FALSE(MigrateVidadi(fixture.first(), fixture.second(), false, made));
  poll.stop();
  // Without this, a run that returned false for some other reason would look like a stopped one.
  EXPECT_TRUE(stopped);
  EXPECT_TRUE(made.empty());
  EXPECT_EQ(MigrationFixture::Comments(fixture.second()).size(), before);
}

// The handler is registered before the command runs, because the dialog is answered while the
// command is still going. What it sees is stored in locals and checked afterwards.
TEST_F(MigrateTest, TheDialogListsTheOtherDocumentAndOpensTheReview) {
  HighlightOf(FirstWords(0, 0, 2));
  QStringList listed;
  // Both flags start as true, so a handler that never ran makes the checks below fail.
  bool okEnabledAtFirst = true;
  bool okAfterHint = true;
  fixture.viewer.AnswerDialog([&](QDialog* dialog) {
    auto* list = qobject_cast<QListWidget*>(ViewerDriver::Item(dialog, "doca"));
    // Inside a lambda this leaves only the handler; the test itself then ends at the check of the
    // list's size, which is still 0.
    ASSERT_NE(list, nullptr);
    for (int i = 0; i < list->count(); ++i) listed << list->item(i)->text();
    okEnabledAtFirst = ViewerDriver::Item(dialog, "okay")->isEnabled();
    // The hint row chooses nothing; the document's row enables OK.
    const auto click = [&](int row) {
      // Item rectangles are in the coordinates of the viewport, so the click is sent there and not
      // to the list.
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                        list->visualItemRect(list->item(row)).center());
    };
    click(1);
    okAfterHint = ViewerDriver::Item(dialog, "okay")->isEnabled();
    click(0);
    ViewerDriver::ClickItem(dialog, "okay");
  });
  EXPECT_EQ(verdant::RunNamedCommand("Vidadi:MigrateVidadi"), verdant::CommandOutcome::kRan);
  // One row for the other document and one for the hint; the rows are read by index right after
  // this.
  ASSERT_EQ(listed.size(), 2);
  EXPECT_TRUE(listed[0].contains("first"));
  EXPECT_FALSE(okEnabledAtFirst);
  EXPECT_FALSE(okAfterHint);
  const VXDoc front = gHost.verdView->DocOfPDDoc(fixture.second());
  EXPECT_TRUE(gHost.verdViewUI->IsPanelShown(front, CachedAtom("AnnotManager").Get()));
  // The review is open when the panel shows and the filter lets through the comments whose
  // migration state is pending.
  CAgg filter = AnnotFilter()->GetDocFilter(fixture.second());
  EXPECT_TRUE(filter.EntryByAtom(CachedAtom("state").Get())
                  .EntryByAtom(CachedAtom("MigrationStatus").Get())
                  .EntryByAtom(CachedAtom("MigrationPending").Get())
                  .AsBool());
  const std::vector<CPDAnnot*> comments = MigrationFixture::Comments(fixture.second());
  EXPECT_TRUE(std::any_of(comments.begin(), comments.end(), [](CPDAnnot* annot) {
    return annot->GetSubtype() == CachedAtom("Highlight").Get();
  }));
}

}  // namespace
}  // namespace vidadi::testing
