// Notes ("Text"): placement and size follow the icon, the icon and review
// state are stored as the PDF keys, the appearance comes from the icon
// catalogue, and notes written elsewhere are brought in line without losing
// their own drawing.
#include <gtest/gtest.h>

#include "appearance/writer/content_stream_writer.h"
#include "core/host/host_tables.h"
#include "core/text/text_string.h"
#include "tests/types/note/icon_fixture.h"

namespace vidadi::icon_tests {
namespace {

using NoteTest = IconAnnotTest;

CAgg Point(double x, double y) { return CAgg(FixedPoint{F(x), F(y)}); }

TEST_F(NoteTest, ANewNoteHangsFromItsPointAtTheSizeOfItsIcon) {
  CPDAnnot* plain = Create("Text", Props({}));
  ASSERT_NE(plain, nullptr);
  // Without a point the upper left corner is at (100, 100), and the default icon is 18 wide and 20
  // high: 100 + 18 = 118 and 100 - 20 = 80.
  EXPECT_EQ(RectText(DictOf(plain), "Rect"), "100 80 118 100");
  EXPECT_FALSE(gHost.zil->DictHasKey(DictOf(plain), A("Name")));
  const std::uint32_t flags = plain->impl().GetFlags();
  EXPECT_EQ(flags & (kPDAnnotNoZoom | kPDAnnotNoRotate), kPDAnnotNoZoom | kPDAnnotNoRotate);

  // The point is the upper left corner and the rectangle hangs below it. This icon is 18 by 17, so
  // the bottom is at 200 - 17 = 183.
  CPDAnnot* placed =
      Create("Text", Props({{"point", Point(50, 200)}, {"noteIcon", CAgg(A("Key"))}}));
  EXPECT_EQ(RectText(DictOf(placed), "Rect"), "50 183 68 200");
  // A rectangle keeps only its top-left corner: the size stays the icon's.
  placed->SetProperty(A("rect"), CAgg(DoubleRect{10, 300, 500, 400}), AnnotChange::kQuiet);
  // The given rectangle reads bottom 10, left 300, right 500, top 400. Only the corner (300, 400)
  // counts; the far edges follow from the icon: 300 + 18 and 400 - 17.
  EXPECT_EQ(RectText(DictOf(placed), "Rect"), "300 383 318 400");
  CAgg point;
  // The point is not stuck at the value given on creation: it follows the rectangle's upper left
  // corner.
  placed->GetProperty(A("point"), point);
  EXPECT_EQ(point.AsFixedPoint().x, F(300));
  EXPECT_EQ(point.AsFixedPoint().y, F(400));
}

TEST_F(NoteTest, AChangeOfIconRefitsTheRectangleAndRedrawsTheIcon) {
  CPDAnnot* note = Create("Text", Props({{"point", Point(50, 200)}}));
  ASSERT_NE(note, nullptr);
  ASSERT_EQ(gHost.zil->ObjectType(Normal(note)), kZilStream);
  // Given as a script gives it: a text.
  const CTextStringPtr comment("Comment");
  note->SetProperty(A("noteIcon"), CAgg(comment.get()), AnnotChange::kQuiet);
  EXPECT_EQ(gHost.zil->NameValue(gHost.zil->DictGet(DictOf(note), A("Name"))), A("Comment"));
  // This icon is 20 by 18, so the right edge moves to 70 and the bottom to 182 while the corner
  // (50, 200) stays. The form's box must change with it, or the icon would be stretched into the
  // new rectangle.
  EXPECT_EQ(RectText(DictOf(note), "Rect"), "50 182 70 200");
  EXPECT_EQ(RectText(Normal(note), "BBox"), "0 0 20 18");

  note->SetProperty(A("noteIcon"), CAgg(A("Note")), AnnotChange::kQuiet);
  // "Note" is the default that PDF gives a missing "Name", so choosing it removes the key instead
  // of writing it.
  EXPECT_FALSE(gHost.zil->DictHasKey(DictOf(note), A("Name")));
  EXPECT_EQ(RectText(DictOf(note), "Rect"), "50 180 68 200");
  EXPECT_EQ(RectText(Normal(note), "BBox"), "0 0 18 20");
}

TEST_F(NoteTest, NotesOfOneIconAndColourShareOneYellowForm) {
  CPDAnnot* first = Create("Text", Props({}));
  CPDAnnot* second = Create("Text", Props({{"point", Point(300, 300)}}));
  const ZilObj form = Normal(first);
  ASSERT_EQ(gHost.zil->ObjectType(form), kZilStream);
  // Identity is compared, not content: two equal forms would fail, since the drawing is meant to
  // be stored once for both notes.
  EXPECT_TRUE(SameObject(form, Normal(second)));
  // Searching backwards from position 0 can match only at the start, so this is a prefix test:
  // yellow fill, black stroke.
  EXPECT_EQ(StreamText(form).rfind("1 1 0 rg 0 G 0 i", 0), 0u) << StreamText(form);

  // Opacity needs a graphics state, set by the "gs" operator. The faint note therefore has a form
  // of its own, and the shared one stays opaque for the others.
  CPDAnnot* faint = Create("Text", Props({{"opacity", CAgg(0.5)}}));
  const ZilObj wrapper = Normal(faint);
  EXPECT_FALSE(SameObject(wrapper, form));
  EXPECT_NE(StreamText(wrapper).find(" gs"), std::string::npos);
}

TEST_F(NoteTest, ReviewStatesAreStoredAsGivenAndEmptyRemovesThem) {
  // The temporary text objects live until the whole statement ends, so the pointers taken from
  // them are good for the length of the Create call.
  CPDAnnot* note = Create("Text", Props({{"state", CAgg(CTextStringPtr("Accepted").get())},
                                         {"stateModel", CAgg(CTextStringPtr("Review").get())}}));
  CAgg state;
  note->GetProperty(A("state"), state);
  EXPECT_STREQ(TextString::GetBytes(state.AsTextString()), "Accepted");
  EXPECT_TRUE(gHost.zil->DictHasKey(DictOf(note), A("StateModel")));
  note->SetProperty(A("state"), CAgg(CTextStringPtr("").get()), AnnotChange::kQuiet);
  EXPECT_FALSE(gHost.zil->DictHasKey(DictOf(note), A("State")));
}

TEST_F(NoteTest, AnOldNoteGivesItsOpenStateToItsPopupQuietlyWhenDrawn) {
  const PDAnnot handle = PlaceForeign("Text", "10 10 30 30", [](ZilObj dict, ZilDoc zdoc) {
    gHost.zil->DictPut(dict, A("Open"), gHost.zil->NewBool(zdoc, false, true));
    gHost.zil->DictPut(dict, A("F"), gHost.zil->NewInteger(zdoc, false, 0));
  });
  // Cleared after the note is placed, so that the check further down sees only what wrapping,
  // reading and drawing do to the flag.
  gHost.pdModel->ClearDocFlags(doc_, kPDDocNeedsSave);
  CPDAnnot* note = factory_->FindOrCreateAnnot(0, handle);
  ASSERT_NE(note, nullptr);
  const ZilObj dict = DictOf(note);
  // Read, it stays as it was written.
  CAgg read;
  note->GetProperties(read, false);
  EXPECT_TRUE(gHost.zil->DictHasKey(dict, A("Open")));
  EXPECT_EQ(gHost.zil->IntegerValue(gHost.zil->DictGet(dict, A("F"))), 0);
  EXPECT_EQ(RectText(dict, "Rect"), "10 10 30 30");
  // Asking for the appearance is what brings the note in line: "Open" leaves the dictionary, its
  // value turns up as the pop-up's state, and the flags change. The document must not count as
  // edited by that, or merely viewing it would call for a save.
  note->GetAppearanceStream(A("N"));
  EXPECT_EQ(gHost.pdModel->DocFlags(doc_) & kPDDocNeedsSave, 0u);
  EXPECT_FALSE(gHost.zil->DictHasKey(dict, A("Open")));
  // NoZoom is 8 and NoRotate is 16, so flags of 0 become 24.
  EXPECT_EQ(gHost.zil->IntegerValue(gHost.zil->DictGet(dict, A("F"))), 24);
  CAgg open;
  note->GetProperty(A("popupOpen"), open);
  EXPECT_TRUE(open.AsBool());
}

TEST_F(NoteTest, ANoteReadFromElsewhereKeepsItsHiddenAndPrintFlags) {
  struct Case {
    std::int64_t read;
    std::int64_t kept;  // NoZoom and NoRotate added, nothing taken away
  };
  // The kept value is the read one with 24 or-ed in: 4 (Print) gives 28, 6 (Hidden and Print)
  // gives 30. In the last case NoZoom is already there, so 10 gives 26 and not 34.
  for (const Case& c : {Case{0, 24}, Case{4, 28}, Case{6, 30}, Case{2 | 8, 26}}) {
    const PDAnnot handle = PlaceForeign("Text", "10 10 30 30", [&](ZilObj dict, ZilDoc zdoc) {
      gHost.zil->DictPut(dict, A("F"), gHost.zil->NewInteger(zdoc, false, c.read));
    });
    CPDAnnot* note = factory_->FindOrCreateAnnot(0, handle);
    ASSERT_NE(note, nullptr) << c.read;
    // Wrapping alone must leave the stored flags as they were read; they change only with the
    // drawing below.
    EXPECT_EQ(gHost.zil->IntegerValue(gHost.zil->DictGet(DictOf(note), A("F"))), c.read) << c.read;
    note->GetAppearanceStream(A("N"));  // drawn: its normal form
    EXPECT_EQ(gHost.zil->IntegerValue(gHost.zil->DictGet(DictOf(note), A("F"))), c.kept) << c.read;
  }
}

// Word processors write a note's pop-up without a rectangle.
TEST_F(NoteTest, APopupWithoutARectangleHasNoPlaceUntilItOpensWhereANewOneWould) {
  // Note and pop-up refer to each other, "Popup" one way and "Parent" the other, as PDF has it.
  // The pop-up gets no "Rect".
  ZilObj popup{};
  const PDAnnot handle = PlaceForeign("Text", "10 10 30 30", [&](ZilObj dict, ZilDoc zdoc) {
    popup = gHost.zil->NewDict(zdoc, true, 2);
    gHost.zil->DictPut(popup, A("Subtype"), gHost.zil->NewName(zdoc, false, A("Popup")));
    gHost.zil->DictPut(popup, A("Parent"), dict);
    gHost.zil->DictPut(dict, A("Popup"), popup);
  });
  CPDAnnot* note = factory_->FindOrCreateAnnot(0, handle);
  ASSERT_NE(note, nullptr);
  CAgg all;
  note->GetProperties(all, false);
  // Reading must not invent a place: the value is anything but a rectangle until the pop-up is
  // opened.
  EXPECT_NE(all.EntryByAtom(A("popupRect")).GetKind(), kAggFixedRect);
  note->SetProperty(A("popupOpen"), CAgg(true), AnnotChange::kQuiet);
  CAgg place;
  note->GetProperty(A("popupRect"), place);
  ASSERT_EQ(place.GetKind(), kAggFixedRect);
  // Only a positive width is asked for, so the test does not depend on where exactly the pop-up
  // lands.
  EXPECT_GT(place.AsFixedRect().right.ToDouble() - place.AsFixedRect().left.ToDouble(), 0);
}

TEST_F(NoteTest, ANoteFromElsewhereKeepsItsOwnDrawing) {
  struct Case {
    const char* what;
    std::int64_t flags;  // 26: Hidden, NoZoom, NoRotate: nothing to normalise
    const char* rect;    // afterwards: a drawing of its own is not redrawn, nor its place refitted
  };
  // The second case has neither NoZoom nor NoRotate. Its flags still stay at 4, whereas the note
  // without a drawing in the test above went from 4 to 28 when drawn.
  for (const Case& c :
       {Case{"in line", 26, "10 10 30 30"}, Case{"other flags", 4, "10 10 30 30"}}) {
    ZilObj own{};
    CPDAnnot* note = AddForeign("Text", "10 10 30 30", [&](ZilObj dict, ZilDoc zdoc) {
      gHost.zil->DictPut(dict, A("F"), gHost.zil->NewInteger(zdoc, false, c.flags));
      // Kept outside the lambda so that the checks can tell this very object from a copy that
      // looks the same.
      own = NewForm("0 0 1 rg 0 0 24 24 re f", 24, 24);
      const ZilObj ap = gHost.zil->NewDict(zdoc, false, 1);
      gHost.zil->DictPut(ap, A("N"), own);
      gHost.zil->DictPut(dict, A("AP"), ap);
    });
    ASSERT_NE(note, nullptr) << c.what;
    CAgg all;
    note->GetProperties(all, false);
    note->UpdateAppearance(false);
    EXPECT_TRUE(SameObject(Normal(note), own)) << c.what;
    // The same object could have been rewritten in place, so its content is compared as well.
    EXPECT_EQ(StreamText(Normal(note)), "0 0 1 rg 0 0 24 24 re f") << c.what;
    EXPECT_EQ(RectText(DictOf(note), "Rect"), c.rect) << c.what;
    EXPECT_EQ(gHost.zil->IntegerValue(gHost.zil->DictGet(DictOf(note), A("F"))), c.flags) << c.what;
  }
}

TEST_F(NoteTest, AnUnknownIconIsDrawnAsANoteAndKeepsItsName) {
  CPDAnnot* note = Create("Text", Props({{"noteIcon", CAgg(A("Banana"))}}));
  ASSERT_NE(note, nullptr);
  // The unknown name survives in the file although the drawing and the size, 18 by 20, are those
  // of the default icon.
  EXPECT_EQ(gHost.zil->NameValue(gHost.zil->DictGet(DictOf(note), A("Name"))), A("Banana"));
  EXPECT_EQ(RectText(Normal(note), "BBox"), "0 0 18 20");
  EXPECT_EQ(RectText(DictOf(note), "Rect"), "100 80 118 100");
}

TEST_F(NoteTest, ADraggedNoteShowsItsIconInBlueAtTheNewPlace) {
  CPDAnnot* note = Create("Text", Props({{"noteIcon", CAgg(A("Star"))}}));
  CContentStreamWriter writer;
  note->DrawMoveOutline(writer, 10, -5, 1);
  // The icon is placed by its lower left corner. The note starts with its upper left corner at
  // (100, 100) and this icon is 19 high, so the move by 10 and -5 gives x 110 and y 100 - 19 - 5 =
  // 76.
  EXPECT_NE(writer.Text().find("1 0 0 1 110 76 cm"), std::string::npos) << writer.Text();
  EXPECT_NE(writer.Text().find(" Do"), std::string::npos);
  // The single resource is the form that "Do" paints. Its content opens with the blue fill, where
  // a note at rest has its own colour.
  ASSERT_EQ(writer.resources().size(), 1u);
  const std::string drawn = StreamText(writer.resources()[0].object);
  EXPECT_EQ(drawn.rfind("0.25 0.5 1 rg", 0), 0u) << drawn;
}

}  // namespace
}  // namespace vidadi::icon_tests
