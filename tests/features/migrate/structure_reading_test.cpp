// Tagged files as producers really write them: structure types renamed
// through the role map, marked content inside forms, and a page whose
// content cannot be read, which must not cost the migration.
#include <gtest/gtest.h>

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include <QListWidget>
#include <QTest>

#include <algorithm>
#include <string>

#include "core/agg/agg_containers.h"
#include "core/host/cached_atom.h"
#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "features/migrate/migrate_command.h"
#include "features/migrate/migrate_vidadi.h"
#include "features/migrate/structure_boxes.h"
#include "host/bars/menus/host_commands.h"
#include "host/runtime/alerts/alert_ops.h"
#include "model/pd_annot.h"
#include "tests/features/migrate/migration_fixture.h"

namespace vidadi::testing {
namespace {

using verdant::testing::ViewerDriver;

// These three atoms are the keys of the property dictionary that SetUp fills for each square it
// makes.
CachedAtom gType("type");
CachedAtom gPage("page");
CachedAtom gRect("rect");

// Edited(4, 11) removes paragraphs 5, 9, 13, 17 and 21 of these 24 and puts a new one before 4, 8,
// 12, 16 and 20, so the second version has 24 paragraphs as well.
constexpr int kParagraphs = 24;

/// The paragraph elements of a version written tagged, in paragraph order.
std::vector<QPDFObjectHandle> ParagraphElements(QPDF& pdf) {
  // The root's /K is the single Document element, and that element's /K is the array of
  // paragraphs. The handles refer to the PDF's own objects, so replacing a key through them
  // changes the file about to be written. It needs the structure tree to exist, which holds inside
  // beforeWriting when `tagged` is set.
  return pdf.getRoot().getKey("/StructTreeRoot").getKey("/K").getKey("/K").getArrayAsVector();
}

// Keeps the order of placed(), so callers take front() and back() as the paragraph's first and
// last word. The result is empty for a paragraph that this version doesn't have, such as one that
// Edited removed.
std::vector<PlacedWord> WordsOf(const VersionText& text, int paragraph) {
  std::vector<PlacedWord> words;
  for (const PlacedWord& word : text.placed())
    if (word.id.paragraph == paragraph) words.push_back(word);
  return words;
}

TEST(StructureTypes, FollowTheRoleMapToAStandardType) {
  struct Case {
    const char* own;
    const char* reads;
  };
  // The map: a word processor's style names, a chain, a loop, a dead end,
  // and a standard type that the map must not rename.
  const char* const kRoleMap =
      "<< /Standard /P /Text#20body /Standard /Heading#201 /H1 /Loop /Round /Round /Loop "
      "/Nowhere /Unknown /H2 /P >>";
  // "Text body" goes to Standard and then to P. Loop and Round map to each other, and Nowhere ends
  // at the unmapped Unknown, so both are expected to read as their own name. H2 is already
  // standard, so its entry to P is passed over.
  const Case cases[] = {{"Standard", "P"},       {"Text body", "P"},     {"Heading 1", "H1"},
                        {"Loop", "Loop"},        {"Nowhere", "Nowhere"}, {"H2", "H2"},
                        {"Unmapped", "Unmapped"}};
  // One paragraph is written for each case, so paragraph i carries the type name of cases[i].
  constexpr int kCases = sizeof(cases) / sizeof(cases[0]);
  VersionText text = VersionText::Prose(kCases, 5);
  text.tagged = true;
  text.beforeWriting = [&](QPDF& pdf) {
    pdf.getRoot()
        .getKey("/StructTreeRoot")
        .replaceKey("/RoleMap", QPDFObjectHandle::parse(kRoleMap));
    std::vector<QPDFObjectHandle> elements = ParagraphElements(pdf);
    // The names here hold plain spaces, while the role map above spells them #20. Parsing turns
    // the escape into a space, so both sides end up as the same name.
    for (int i = 0; i < kCases; ++i)
      elements[i].replaceKey("/S", QPDFObjectHandle::newName(std::string("/") + cases[i].own));
  };
  MigrationFixture fixture;
  fixture.OpenVersions(text, VersionText::Prose(1, 1));
  for (int i = 0; i < kCases; ++i) {
    // The ids come from the local text and the positions from the fixture's version, which is the
    // one that was laid out.
    const std::vector<PlacedWord> words = WordsOf(fixture.firstText(), text.paragraphs[i].id);
    ASSERT_FALSE(words.empty());
    const ZilObj element =
        StructElemAtPoint(fixture.first(), words.front().page, CentreOf(words.front()));
    ASSERT_FALSE(IsNullObject(element)) << cases[i].own;
    EXPECT_EQ(TypeOf(element), cases[i].reads) << cases[i].own;
  }
}

/// Moves page 0's content into a form that the page paints 40 points lower
/// (and that paints itself again, which must not be followed). With
/// `ownIds` the form has its own /StructParents and the paragraphs' marked
/// content of the page is referred to as the form's (/Stm).
void MoveFirstPageIntoForm(QPDF& pdf, bool ownIds) {
  // Expects a page as WritePdf leaves it, with a single content stream and its own /Resources. The
  // content moves over unchanged, marked content operators included, so the ids inside it stay as
  // they were.
  QPDFObjectHandle page = QPDFPageDocumentHelper(pdf).getAllPages().at(0).getObjectHandle();
  QPDFObjectHandle resources = page.getKey("/Resources");
  const std::shared_ptr<Buffer> data = page.getKey("/Contents").getStreamData(qpdf_dl_all);
  const std::string drawn(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
  QPDFObjectHandle form = QPDFObjectHandle::newStream(&pdf, drawn + "\nq /Self Do Q\n");
  form.replaceDict(QPDFObjectHandle::parse(
      "<< /Type /XObject /Subtype /Form /BBox [0 0 612 792] /Matrix [1 0 0 1 0 -40] >>"));
  // A shallow copy keeps the new /XObject entry out of the page's own dictionary, while the font
  // entry is still shared. The form and the page each need their own copy because one names /Self
  // and the other /Fm0.
  QPDFObjectHandle formResources = resources.shallowCopy();
  formResources.replaceKey("/XObject", QPDFObjectHandle::newDictionary());
  // The stream is an indirect object, so this cycle is written as a reference to it and not
  // expanded.
  formResources.getKey("/XObject").replaceKey("/Self", form);
  form.getDict().replaceKey("/Resources", formResources);
  QPDFObjectHandle pageResources = resources.shallowCopy();
  pageResources.replaceKey("/XObject", QPDFObjectHandle::newDictionary());
  pageResources.getKey("/XObject").replaceKey("/Fm0", form);
  page.replaceKey("/Resources", pageResources);
  page.replaceKey("/Contents", QPDFObjectHandle::newStream(&pdf, "q /Fm0 Do Q\n"));
  // Without own ids the page keeps its /StructParents and the kids name only the page, although
  // their marked content now sits in the form's stream.
  if (!ownIds) return;
  // The page's entry of the parent tree becomes the form's.
  form.getDict().replaceKey("/StructParents", page.getKey("/StructParents"));
  // The key now belongs to the form alone; left on the page too, both would claim the same entry
  // of the parent tree.
  page.removeKey("/StructParents");
  for (QPDFObjectHandle element : ParagraphElements(pdf))
    for (QPDFObjectHandle kid : element.getKey("/K").getArrayAsVector())
      if (kid.getKey("/Pg").isSameObjectAs(page)) kid.replaceKey("/Stm", form);
}

TEST(FormMarkedContent, IsFoundWhereTheFormPaintsIt) {
  for (const bool ownIds : {false, true}) {
    SCOPED_TRACE(ownIds ? "ids of the form" : "ids of the page inside a form");
    VersionText text = VersionText::Prose(6, 3);
    text.tagged = true;
    text.beforeWriting = [&](QPDF& pdf) { MoveFirstPageIntoForm(pdf, ownIds); };
    MigrationFixture fixture;
    fixture.OpenVersions(text, VersionText::Prose(1, 1));
    // WritePdf records the positions before beforeWriting moves the content, so they are those of
    // the unshifted page. Each expected position on page 0 below therefore subtracts 40.
    const VersionText& written = fixture.firstText();
    const int paragraph = written.paragraphs[1].id;
    const std::vector<PlacedWord> words = WordsOf(written, paragraph);
    ASSERT_FALSE(words.empty());
    ASSERT_EQ(words.front().page, 0);
    const PlacedWord& word = words.front();
    // A word on the page's first line has its baseline at 740 and spans 737.5 to 748, so its
    // centre of 742.75 is looked up at 702.75.
    const FixedPoint shown = Point((word.left + word.right) / 2, (word.bottom + word.top) / 2 - 40);
    const ZilObj element = StructElemAtPoint(fixture.first(), 0, shown);
    ASSERT_FALSE(IsNullObject(element));
    EXPECT_EQ(TypeOf(element), "P");
    PDSKid kid{};
    ASSERT_EQ(gHost.pdsRead->GetStructKid(element, 0, &kid), CachedAtom("MC").Get());
    // The kid carries a stream only where MoveFirstPageIntoForm set /Stm, which tells the two
    // cases apart even though the lookup by point gives a P in both.
    EXPECT_EQ(IsNullObject(kid.stream), !ownIds);
    // The paragraph's boxes hold its words where the form puts them.
    std::vector<StructureBox> boxes;
    CollectStructureBoxes(element, PageSetOf(fixture.first(), 0, 0), boxes, false);
    ASSERT_FALSE(boxes.empty());
    for (const PlacedWord& each : words) {
      // A paragraph may run on to the next page, which was not moved into a form, so the shift of
      // 40 doesn't hold for words there.
      if (each.page != 0) continue;
      // One box has to hold the whole word, with half a point of slack on each side for rounding.
      const bool held = std::any_of(boxes.begin(), boxes.end(), [&](const StructureBox& box) {
        return box.box.left.ToDouble() <= each.left + 0.5 &&
               box.box.right.ToDouble() >= each.right - 0.5 &&
               box.box.bottom.ToDouble() <= each.bottom - 40 + 0.5 &&
               box.box.top.ToDouble() >= each.top - 40 - 0.5;
      });
      EXPECT_TRUE(held) << each.text;
    }
    // The next paragraph's words are in another element.
    const PlacedWord other = WordsOf(written, written.paragraphs[2].id).front();
    // Guards against a lookup that answers with the same element wherever the point lies on the
    // form.
    const ZilObj next = StructElemAtPoint(
        fixture.first(), 0,
        Point((other.left + other.right) / 2, (other.bottom + other.top) / 2 - 40));
    ASSERT_FALSE(IsNullObject(next));
    EXPECT_FALSE(gHost.zil->ObjectsEqual(next, element));
  }
}

// The bytes are copied into a std::string while `text` still exists, and a null result becomes an
// empty string.
std::string Utf8(CHostText text) {
  std::size_t count = 0;
  const char* bytes = text.GetBytesWithEncodingArg(&count, HostTextForm::kUnicode, kUnicodeUTF8);
  return bytes != nullptr ? std::string(bytes, count) : std::string();
}

// Counted from zero, so the message to the user calls it page 2.
constexpr int kDamaged = 1;

/// Two tagged versions, the second's page 2 damaged, and a square past the
/// last word of every paragraph of the first: each goes by its paragraph's
/// structure where it can.
class DamagedPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    VersionText first = VersionText::Prose(kParagraphs, 7);
    // Edited starts from a fresh VersionText and doesn't carry `tagged` over, hence the flag is
    // set on each version separately.
    VersionText second = first.Edited(4, 11);
    first.tagged = true;
    second.tagged = true;
    // The page's text stays readable, but a second content stream after it
    // cannot be decoded.
    second.beforeWriting = [](QPDF& pdf) {
      QPDFPageObjectHelper page = QPDFPageDocumentHelper(pdf).getAllPages().at(kDamaged);
      QPDFObjectHandle broken = QPDFObjectHandle::newStream(&pdf);
      broken.replaceStreamData("this is not deflated data",
                               QPDFObjectHandle::newName("/FlateDecode"),
                               QPDFObjectHandle::newNull());
      QPDFObjectHandle contents = QPDFObjectHandle::newArray();
      contents.appendItem(page.getObjectHandle().getKey("/Contents"));
      contents.appendItem(broken);
      page.getObjectHandle().replaceKey("/Contents", contents);
    };
    // Both texts are moved from here, so everything after this reads them through the fixture,
    // where the word positions are too.
    fixture.OpenVersions(std::move(first), std::move(second));
    for (const Paragraph& paragraph : fixture.firstText().paragraphs) {
      const std::vector<PlacedWord> words = WordsOf(fixture.firstText(), paragraph.id);
      if (words.empty()) continue;
      const PlacedWord& last = words.back();
      // A line ends at 72 + 460 = 532 at the latest, so the centre is at most at 552 and the 10
      // point square stays on the 612 point page. It touches no word of its own line, which leaves
      // the paragraph to place it by.
      const double x = last.right + 20;
      const double y = (last.bottom + last.top) / 2;
      CAgg props;
      props.AsAtomDict();
      props.EntryByAtom(gType.Get()) = CAgg(CachedAtom("Square").Get());
      props.EntryByAtom(gPage.Get()) = CAgg(last.page);
      props.EntryByAtom(gRect.Get()) =
          CAgg(FixedRect{Fixed::FromDouble(x - 5), Fixed::FromDouble(y + 5),
                         Fixed::FromDouble(x + 5), Fixed::FromDouble(y - 5)});
      ASSERT_NE(MigrationFixture::Make(fixture.first(), std::move(props)), nullptr);
      ++squares;
      // Edited keeps the ids of surviving paragraphs, so the same id finds the paragraph in the
      // second version. A removed paragraph yields no words and isn't counted.
      const std::vector<PlacedWord> now = WordsOf(fixture.secondText(), paragraph.id);
      if (!now.empty() && now.back().page == kDamaged) ++toDamaged;
    }
    // With no paragraph ending on the damaged page, the tests would pass without trying the
    // fallback.
    ASSERT_GT(toDamaged, 0);
  }

  MigrationFixture fixture;
  int squares = 0;
  int toDamaged = 0;  // squares whose paragraph now ends on the damaged page
};

TEST_F(DamagedPageTest, MigrationGoesOnByWordsAndNamesThePage) {
  std::vector<CPDAnnot*> made;
  UnreadablePages unreadable;
  ASSERT_TRUE(MigrateVidadi(fixture.first(), fixture.second(), false, made, &unreadable));
  EXPECT_EQ(static_cast<int>(made.size()), squares);  // nothing lost
  EXPECT_EQ(unreadable.Of(fixture.second()), std::vector<std::int32_t>{kDamaged});
  EXPECT_TRUE(unreadable.Of(fixture.first()).empty());
  // Those of the damaged page landed there by their words.
  const int onDamaged = static_cast<int>(std::count_if(
      made.begin(), made.end(), [](CPDAnnot* annot) { return annot->GetPageIndex() == kDamaged; }));
  // At least and not exactly, because squares whose own paragraph was removed may also end up on
  // this page.
  EXPECT_GE(onDamaged, toDamaged);

  const std::string message =
      Utf8(UnreadablePagesMessage(fixture.first(), fixture.second(), unreadable));
  EXPECT_NE(message.find("Pages of this document: 2"), std::string::npos) << message;
  // The first document had no unreadable page, so the message must not speak of it.
  EXPECT_EQ(message.find("earlier version"), std::string::npos) << message;
}

TEST_F(DamagedPageTest, TheMenuItemTellsTheUserAfterwards) {
  std::vector<std::string> told;
  // Stands in for the alert box: it keeps the message and answers with the first button. It refers
  // to `told`, so it has to be taken out again before the test returns.
  verdant::SetAlertPresenter([&](verdant::AlertRequest& request) {
    told.push_back(request.message);
    return request.buttons.front().first;
  });
  // Set up before the command runs, because the dialog is answered while the command is still
  // under way.
  fixture.viewer.AnswerDialog([&](QDialog* dialog) {
    auto* list = qobject_cast<QListWidget*>(ViewerDriver::Item(dialog, "doca"));
    // A failed ASSERT leaves only this lambda, not the test, so the checks after the command still
    // run.
    ASSERT_NE(list, nullptr);
    // Item views take mouse events on their viewport, and visualItemRect gives its coordinates
    // there.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(0)).center());
    ViewerDriver::ClickItem(dialog, "okay");
  });
  EXPECT_EQ(verdant::RunNamedCommand("Vidadi:MigrateVidadi"), verdant::CommandOutcome::kRan);
  verdant::SetAlertPresenter(nullptr);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find("Pages of this document: 2"), std::string::npos) << told[0];
  const std::vector<CPDAnnot*> comments = MigrationFixture::Comments(fixture.second());
  // Replies are left out so that the count compares with one top-level comment for each square.
  EXPECT_EQ(std::count_if(comments.begin(), comments.end(),
                          [](CPDAnnot* annot) { return !annot->IsReply(); }),
            squares);
}

}  // namespace
}  // namespace vidadi::testing
