// Placement by tagged structure, in the real window: the host reads the
// structure tree and the marked content of pages, the probe decides between
// word and element, and a comment inside a moved paragraph keeps its place
// in that paragraph.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>

#include "core/agg/agg_containers.h"
#include "core/geometry/quads.h"
#include "core/host/cached_atom.h"
#include "core/host/host_tables.h"
#include "features/migrate/migrate_steps.h"
#include "features/migrate/migrate_vidadi.h"
#include "features/migrate/page_words.h"
#include "features/migrate/placement_probe.h"
#include "features/migrate/structure_boxes.h"
#include "features/migrate/structure_preview.h"
#include "handlers/tools/placement_preview_hook.h"
#include "host/window/viewer_document.h"
#include "host/window/viewer_window.h"
#include "model/pd_annot.h"
#include "tests/features/migrate/migration_fixture.h"
#include "tests/support/needs/machine_needs.h"

namespace vidadi::testing {
namespace {

CachedAtom gType("type");
CachedAtom gPage("page");
CachedAtom gRect("rect");

// 7 % 4 == 3, the kind of paragraph that the edit in SetUp leaves alone.
constexpr int kMoved = 7;  // kept as it was, but paragraphs before it change
constexpr int kParagraphs = 24;

// An empty result means that no tagged element lies at the point; otherwise the boxes are those of
// its element on this one page.
std::vector<StructureBox> BoxesAt(PDDoc doc, int page, const FixedPoint& at) {
  std::vector<StructureBox> boxes;
  const ZilObj element = StructElemAtPoint(doc, page, at);
  if (!IsNullObject(element))
    CollectStructureBoxes(element, PageSetOf(doc, page, page), boxes, false);
  return boxes;
}

// Half a unit of slack on each side takes up rounding between the generator's layout and the
// host's boxes: a box that starts at 100.4 still holds a word that starts at 100.
bool Inside(const FixedRect& box, const PlacedWord& word) {
  return box.left.ToDouble() <= word.left + 0.5 && box.right.ToDouble() >= word.right - 0.5 &&
         box.bottom.ToDouble() <= word.bottom + 0.5 && box.top.ToDouble() >= word.top - 0.5;
}

class StructurePlacementTest : public ::testing::Test {
 protected:
  // Both versions are marked as tagged by hand, after the edit and before the PDFs are written;
  // the tests need a structure tree in the source as well as in the target.
  void SetUp() override {
    VersionText first = VersionText::Prose(kParagraphs, 7);
    VersionText second = first.Edited(4, 11);
    first.tagged = true;
    second.tagged = true;
    fixture.OpenVersions(std::move(first), std::move(second));
  }

  /// The placed words of a paragraph of a version.
  static std::vector<PlacedWord> WordsOf(VersionText& text, int paragraph) {
    // The words may spread over two pages, and the list is empty for a paragraph the version no
    // longer has, so callers check before they use front() or back().
    std::vector<PlacedWord> words;
    for (const PlacedWord& word : text.placed())
      if (word.id.paragraph == paragraph) words.push_back(word);
    return words;
  }

  /// A point on the paragraph's last line, past its last word: inside the
  /// paragraph, on no word.
  static FixedPoint PastLastWord(const std::vector<PlacedWord>& words) {
    // With a last word that ends at 300 the point is at x = 320, halfway up the line. The list
    // must not be empty.
    const PlacedWord& last = words.back();
    return Point(last.right + 20, (last.bottom + last.top) / 2);
  }

  // Takes a rectangle and not a point, so a test knows exactly where the comment's centre lies.
  CPDAnnot* Make(const char* type, int page, const FixedRect& rect) {
    CAgg props;
    props.AsAtomDict();
    props.EntryByAtom(gType.Get()) = CAgg(CachedAtom(type).Get());
    props.EntryByAtom(gPage.Get()) = CAgg(page);
    props.EntryByAtom(gRect.Get()) = CAgg(rect);
    return MigrationFixture::Make(fixture.first(), std::move(props));
  }

  MigrationFixture fixture;
};

// Checks the host's reading of the tree by itself, since the probe, the preview and the migration
// tests below all build on it.
TEST_F(StructurePlacementTest, TheHostReadsParagraphsAndTheirMarkedContent) {
  const std::vector<PlacedWord> words = WordsOf(fixture.firstText(), kMoved);
  ASSERT_FALSE(words.empty());
  const int page = words.front().page;
  const ZilObj element = StructElemAtPoint(fixture.first(), page, CentreOf(words.front()));
  ASSERT_FALSE(IsNullObject(element));
  EXPECT_EQ(TypeOf(element), "P");
  ASSERT_GE(gHost.pdsRead->StructKidCount(element), 1);
  // GetStructKid returns the kind of the child and fills in its details: marked content comes with
  // an id of 0 or more, and an index past the last child answers the null atom.
  PDSKid kid{};
  EXPECT_EQ(gHost.pdsRead->GetStructKid(element, 0, &kid), CachedAtom("MC").Get());
  EXPECT_GE(kid.mcid, 0);
  EXPECT_EQ(gHost.pdsRead->GetStructKid(element, 99, &kid), kNullAtom);

  // The boxes hold every word of the paragraph on the page and no word of
  // its neighbours.
  std::vector<StructureBox> boxes;
  CollectStructureBoxes(element, PageSetOf(fixture.first(), page, page), boxes, false);
  ASSERT_FALSE(boxes.empty());
  // A paragraph can have several boxes, and a word counts as held when a single one contains it
  // whole.
  const auto inAnyBox = [&](const PlacedWord& word) {
    for (const StructureBox& box : boxes)
      if (box.page == word.page && Inside(box.box, word)) return true;
    return false;
  };
  // The comparison works both ways: words of the paragraph must be inside, and words of the other
  // paragraphs on the page must be outside.
  for (const PlacedWord& word : fixture.firstText().placed()) {
    if (word.page != page) continue;
    EXPECT_EQ(inAnyBox(word), word.id.paragraph == kMoved)
        << word.text << " of " << word.id.paragraph;
  }
  // Pages outside the set add nothing.
  std::vector<StructureBox> elsewhere;
  // Some page other than the paragraph's: page 1 when it is on page 0, otherwise page 0.
  const int other = page == 0 ? 1 : 0;
  CollectStructureBoxes(element, PageSetOf(fixture.first(), other, other), elsewhere, false);
  // The page number is checked, not that the list is empty, because a paragraph that runs over to
  // the other page may rightly have a box there.
  for (const StructureBox& box : elsewhere) EXPECT_EQ(box.page, other);

  // The margin is untagged.
  EXPECT_TRUE(IsNullObject(StructElemAtPoint(fixture.first(), page, Point(20, 400))));
}

// Both the point and the type of comment matter. On the same word a note goes by the word but a
// square by the element, and a note goes by the element once it is off the words yet inside the
// paragraph.
TEST_F(StructurePlacementTest, TheProbeWeighsWordsAgainstElements) {
  const std::vector<PlacedWord> words = WordsOf(fixture.firstText(), kMoved);
  const int page = words.front().page;
  // One word finder serves all the cases, as they are on the same document.
  const StWordFinder finder(fixture.first());
  struct Case {
    const char* type;
    FixedPoint at;
    PlacementKind kind;
  };
  const Case cases[] = {
      {"Text", CentreOf(words[1]), PlacementKind::kWordFirst},
      {"Sound", CentreOf(words[1]), PlacementKind::kWordFirst},
      {"Text", PastLastWord(words), PlacementKind::kStructureFirst},
      {"Square", CentreOf(words[1]), PlacementKind::kStructureFirst},
      {"Text", Point(20, 400), PlacementKind::kWordFirst},  // beside the text: nearest word
  };
  for (const Case& c : cases) {
    const PlacementProbe probe =
        ProbePlacement(finder.get(), fixture.first(), page, c.at, CachedAtom(c.type).Get());
    // The type and point are printed because the cases run in a loop and a failure would not tell
    // them apart.
    EXPECT_EQ(probe.kind, c.kind) << c.type << " at " << c.at.x.ToDouble() << ", "
                                  << c.at.y.ToDouble();
  }
}

// The square sits in the paragraph but on no word, so its place can only come from the structure:
// its offset from the box in the first version is applied to the box in the second.
TEST_F(StructurePlacementTest, ACommentInsideAMovedParagraphKeepsItsPlaceInIt) {
  // A paragraph kept as it was, on one page in both versions, that the
  // edits before it moved.
  std::vector<PlacedWord> before;
  std::vector<PlacedWord> after;
  bool moved = false;
  // Starts at 3 and goes in steps of 4, so it visits only the untouched paragraphs 3, 7, 11, 15,
  // 19 and 23.
  for (int paragraph = 3; paragraph < kParagraphs; paragraph += 4) {
    before = WordsOf(fixture.firstText(), paragraph);
    after = WordsOf(fixture.secondText(), paragraph);
    // Paragraphs split over two pages are passed over, because the comparison at the end uses a
    // single box on each side.
    if (before.empty() || after.empty() || before.front().page != before.back().page ||
        after.front().page != after.back().page)
      continue;
    // Moved means on another page or more than one unit higher or lower. A paragraph that stayed
    // put would let the test pass without any placement by structure.
    if (before.front().page != after.front().page ||
        std::abs(before.front().bottom - after.front().bottom) > 1) {
      moved = true;
      break;
    }
  }
  ASSERT_TRUE(moved);
  const FixedPoint at = PastLastWord(before);
  const double half = 6;
  // The corners are given as left, top, right, bottom, with y growing upwards; a half side of 6
  // makes a square of 12 by 12 centred on the point.
  CPDAnnot* square = Make("Square", before.back().page,
                          {at.x - Fixed::FromDouble(half), at.y + Fixed::FromDouble(half),
                           at.x + Fixed::FromDouble(half), at.y - Fixed::FromDouble(half)});
  ASSERT_NE(square, nullptr);
  // The source box is looked up with the very point the comment was made at, the same point the
  // migration has to work from.
  const std::vector<StructureBox> from = BoxesAt(fixture.first(), before.back().page, at);
  ASSERT_FALSE(from.empty());

  std::vector<CPDAnnot*> made;
  ASSERT_TRUE(MigrateVidadi(fixture.first(), fixture.second(), false, made));
  ASSERT_EQ(made.size(), 1u);
  CPDAnnot& placed = *made[0];
  EXPECT_EQ(placed.GetPageIndex(), after.front().page);
  EXPECT_TRUE(MigrationFixture::IsPending(placed));
  // The paragraph's first word leads to the target element, so the expected box does not depend on
  // where the copy landed.
  const std::vector<StructureBox> to =
      BoxesAt(fixture.second(), after.front().page, CentreOf(after.front()));
  ASSERT_FALSE(to.empty());
  CAgg rect;
  placed.GetProperty(gRect.Get(), rect);
  const FixedRect now = rect.AsFixedRect();
  const FixedRect& source = from.front().box;
  const FixedRect& target = to.front().box;
  // Same offset from the paragraph's lower-left corner.
  EXPECT_NEAR(now.left.ToDouble() + half - target.left.ToDouble(),
              at.x.ToDouble() - source.left.ToDouble(), 0.01);
  // The same measure upwards: a point 6 above a source box bottom of 500 must end up 6 above the
  // target's, so at 436 for a bottom of 430.
  EXPECT_NEAR(now.bottom.ToDouble() + half - target.bottom.ToDouble(),
              at.y.ToDouble() - source.bottom.ToDouble(), 0.01);
}

// One preview is driven from a word to the blank end of a line and then hidden, to show that each
// update replaces what the last one drew.
TEST_F(StructurePlacementTest, ThePreviewFramesTheWordOrTheTaggedParagraph) {
  // The second version is in front; its first paragraphs are on page 0.
  const VXPageView view =
      gHost.verdView->PageViewOfDoc(gHost.verdView->DocOfPDDoc(fixture.second()));
  ASSERT_NE(view, nullptr);
  const std::vector<PlacedWord> words = WordsOf(fixture.secondText(), 1);
  ASSERT_EQ(words.front().page, 0);
  // The preview takes device coordinates while the words are in page space, so each point is
  // converted first; on the device y grows downwards.
  const auto device = [&](const FixedPoint& at) {
    double x = 0, y = 0;
    gHost.verdView->PagePointToDevice(view, 0, at.x.ToDouble(), at.y.ToDouble(), &x, &y);
    return std::pair{x, y};
  };
  const SXAtom note = CachedAtom("Text").Get();

  // On a word: the word's quad, framed.
  const auto [wx, wy] = device(CentreOf(words[2]));
  UpdateStructurePreview(view, wx, wy, note);
  // Fetched once and used to the end: later updates are expected to change this object, not to
  // make another for the view.
  const CStructPreview* preview = StructurePreviewOf(view);
  ASSERT_NE(preview, nullptr);
  EXPECT_TRUE(preview->shown());
  EXPECT_EQ(preview->kind(), PlacementKind::kWordFirst);
  ASSERT_FALSE(preview->frames().empty());
  // Copied, not referenced, because the next update replaces the frames while this rectangle is
  // still needed for comparison.
  const DeviceRect wordFrame = preview->frames().back().rect;
  EXPECT_LE(wordFrame.left, wx);
  EXPECT_GE(wordFrame.right, wx);
  EXPECT_LE(wordFrame.top, wy);
  EXPECT_GE(wordFrame.bottom, wy);

  // Past the paragraph's last word: the paragraph, labelled with its tag.
  const auto [px, py] = device(PastLastWord(words));
  UpdateStructurePreview(view, px, py, note);
  EXPECT_EQ(preview->kind(), PlacementKind::kStructureFirst);
  ASSERT_FALSE(preview->labels().empty());
  EXPECT_EQ(preview->labels().front().text, "<P>");
  for (const CStructPreview::Frame& frame : preview->frames()) EXPECT_EQ(frame.width, 2);
  const DeviceRect& box = preview->frames().front().rect;
  // The paragraph's frame starts no further right than the word's, give or take a pixel.
  EXPECT_LT(box.left, wordFrame.left + 1);
  // More than twice the height of a word means several lines are framed: for a word frame 15
  // pixels high the box must exceed 30.
  EXPECT_GT(box.bottom - box.top, 2 * (wordFrame.bottom - wordFrame.top));

  // Putting the tool down hides it at once.
  HideStructurePreviews();
  // Hiding empties the preview but leaves the object in place, unlike the shutdown in the next
  // test.
  EXPECT_FALSE(preview->shown());
  EXPECT_TRUE(preview->frames().empty());
}

// Shows a preview first, so that there is something for the shutdown to take away.
TEST_F(StructurePlacementTest, TheShutdownTakesThePreviewsWithIt) {
  const VXPageView view =
      gHost.verdView->PageViewOfDoc(gHost.verdView->DocOfPDDoc(fixture.second()));
  ASSERT_NE(view, nullptr);
  const std::vector<PlacedWord> words = WordsOf(fixture.secondText(), 1);
  double x = 0, y = 0;
  const FixedPoint centre = CentreOf(words[2]);
  gHost.verdView->PagePointToDevice(view, 0, centre.x.ToDouble(), centre.y.ToDouble(), &x, &y);
  const SXAtom note = CachedAtom("Text").Get();
  UpdateStructurePreview(view, x, y, note);
  // Confirms that a preview exists; otherwise the null checks after the shutdown would prove
  // nothing.
  ASSERT_NE(StructurePreviewOf(view), nullptr);

  // Left for the program's exit, a preview would give its floating effect
  // back to a host that is gone.
  EXPECT_TRUE(TermCommentMigration());
  EXPECT_EQ(StructurePreviewOf(view), nullptr);
  // The tools' hook is taken away with them: the pointer shows none again.
  UpdatePlacementPreview(view, x, y, note);
  // The last call went through the tools' entry point, not straight to the preview code, so a null
  // here shows that the hook is gone.
  EXPECT_EQ(StructurePreviewOf(view), nullptr);
}

// Reads a file tagged by a real word processor, not by the tests' own generator, so the structure
// code is also tried on a tree it was not written alongside.
TEST(TaggedWordProcessorFile, ParagraphsAreFoundUnderTheirWords) {
  VIDADI_NEEDS(verdant::testing::HaveProgram("soffice"), "LibreOffice (soffice)",
               "libreoffice-writer-nogui");
  QTemporaryDir folder;
  const std::string text = folder.filePath("letter.txt").toStdString();
  {
    // The enclosing block closes the stream, so the text is on disk before the converter reads it.
    std::ofstream out(text);
    out << "Dear reader, this first paragraph is short.\n\n"
           "The second paragraph runs a little longer, so that it wraps onto more than one line "
           "of the page when the word processor lays it out at its usual margins and size.\n";
  }
  const std::string dir = folder.path().toStdString();
  // HOME points to the temporary folder, which keeps the converter's profile out of the user's
  // own. The export option asks for a tagged PDF, without which there would be no elements to
  // find.
  const std::string convert =
      "HOME=" + dir +
      " soffice --headless --convert-to "
      "'pdf:writer_pdf_Export:{\"UseTaggedPDF\":{\"type\":\"boolean\",\"value\":\"true\"}}' "
      "--outdir " +
      dir + " " + text + " >/dev/null 2>&1";
  ASSERT_EQ(std::system(convert.c_str()), 0);
  verdant::testing::ViewerDriver viewer;
  const PDDoc doc = viewer.Open(folder.filePath("letter.pdf").toStdString()).document()->doc();
  const StWordFinder finder(doc);
  const StPageWords words(finder.get(), 0);
  // Makes index 0 and the last index two different words, and count() - 1 a valid index.
  ASSERT_GT(words.count(), 10);
  // The first word and the last stand in the two paragraphs.
  std::vector<ZilObj> found;
  // The order matters for the end of the test: found[0] belongs to the first paragraph and
  // found[1] to the second.
  for (const std::int32_t index : {0, words.count() - 1}) {
    const std::vector<FixedQuad> quads = NormalizedWordQuads(words.at(index));
    ASSERT_FALSE(quads.empty());
    const FixedPoint centre = QuadCenterPoint(quads.front());
    const ZilObj element = StructElemAtPoint(doc, 0, centre);
    ASSERT_FALSE(IsNullObject(element)) << "word " << index;
    EXPECT_EQ(TypeOf(element), "P");  // its style name, read through the role map
    found.push_back(element);
    std::vector<StructureBox> boxes;
    CollectStructureBoxes(element, PageSetOf(doc, 0, 0), boxes, false);
    // No slack is given here, since the centre of a word lies well inside the box of its
    // paragraph.
    const bool held = std::any_of(boxes.begin(), boxes.end(), [&](const StructureBox& box) {
      return box.box.left <= centre.x && centre.x <= box.box.right && box.box.bottom <= centre.y &&
             centre.y <= box.box.top;
    });
    EXPECT_TRUE(held) << "word " << index;
  }
  // Two paragraphs must give two elements. An answer that is the same for every point, such as an
  // enclosing element, would fail here.
  EXPECT_FALSE(gHost.zil->ObjectsEqual(found[0], found[1]));
}

}  // namespace
}  // namespace vidadi::testing
