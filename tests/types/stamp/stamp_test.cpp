// Stamps: a picture handed in is fitted into the rectangle without
// distortion, turned, wrapped for opacity and hit where it is drawn; a stamp
// without a picture shows a crossed box. Saved pictures are rendered by both
// renderers for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "appearance/writer/content_stream_writer.h"
#include "appearance/writer/grouped_appearance.h"
#include "core/agg/agg_containers.h"
#include "core/host/host_tables.h"
#include "core/objects/zil_entries.h"
#include "host/document/model/model_document.h"
#include "model/impl/pd_annot_impl.h"
#include "tests/script/annots/annot_script_fixture.h"
#include "tests/support/look_folder.h"
#include "tests/types/shapes/shape_fixture.h"
#include "types/stamp/pd_stamp.h"

namespace vidadi::types_tests {
namespace {

// Fixture for stamps that bring their own picture. Picture draws a form XObject, NewStamp hands it
// over in the "APZilObj" property, and the tests then look at two results: Inner gives the
// rectangle in which the picture stands, and Shown the form that the annotation really displays.
// Comparing Shown with the picture handed in tells whether the stamp uses that very object or a
// wrapper around it.
class StampTest : public ShapeTest {
 protected:
  /// A picture `width` by `height`: a filled box with a dark corner at its
  /// upper left, so that a turn shows.
  ZilObj Picture(double width, double height) {
    // The corner is painted after the box, so it lies on top. For a picture of 100 by 50 it starts
    // at (0, 37.5) and measures 25 by 12.5.
    CContentStreamWriter writer;
    writer.SetFillColor(Rgb(0.2, 0.6, 0.2));
    writer.Rect(0.0, 0.0, width, height);
    writer.Fill();
    writer.SetFillColor(Rgb(0, 0, 0));
    writer.Rect(0.0, height * 0.75, width / 4, height / 4);
    writer.Fill();
    const ZilDoc zdoc = gHost.pdModel->ZilDocOfDoc(doc_);
    const ZilObj form = writer.MakeFormXObject(zdoc, 0);
    // Exactly the picture's size: the writer leaves room for strokes.
    WriteRectEntry(zdoc, form, A("BBox"), FixedRect{F(0), F(height), F(width), F(0)});
    // Starts from the identity, so that any turn found in this matrix later was put there by the
    // stamp.
    WriteMatrixEntry(zdoc, form, A("Matrix"), kIdentityFixedMatrix);
    return form;
  }
  CPDAnnot* NewStamp(CAgg props, ZilObj picture) {
    // Only a missing name is filled in. A test that passes its own "AP" keeps it, while the
    // picture is set in every case.
    if (!props.HasEntryByAtom(A("AP"))) props.EntryByAtom(A("AP")) = CAgg(A("#picture"));
    props.EntryByAtom(A("APZilObj")) = CAgg(picture);
    return Create("Stamp", props);
  }
  DoubleRect Inner(CPDAnnot* annot) {
    DoubleRect rect{};
    annot->impl().GetRectAndRD(rect);
    return rect;
  }
  ZilObj Shown(CPDAnnot* annot) {
    // The "N" entry of the "AP" dictionary is the normal appearance, the one a viewer draws when
    // the annotation is not being pressed or pointed at.
    return gHost.zil->DictGet(gHost.zil->DictGet(DictOf(annot), A("AP")), A("N"));
  }
};

// Compares both words of the handles, so it asks whether they name the same object. Two forms with
// equal content are not the same.
bool Same(ZilObj a, ZilObj b) { return a.word0 == b.word0 && a.word1 == b.word1; }

// The picture is 100 by 50. In a square of 100 it takes the full width and a height of 50, centred
// from 25 to 75. Given only the point (200, 300), it keeps its own size around it: 150 to 250
// across and 275 to 325 up. In a rectangle of 400 by 50 the height decides, so it is 100 wide
// around the middle at 300, from 250 to 350.
TEST_F(StampTest, APictureKeepsItsProportions) {
  // DoubleRect members: bottom, left, right, top.
  const struct {
    const char* what;
    CAgg rect;
    DoubleRect expected;
  } cases[] = {
      {"no rect: fitted into 100 by 100 at the origin", CAgg(), {25, 0, 100, 75}},
      {"a point: the picture's own size about it",
       CAgg(DoubleRect{300, 200, 200, 300}),
       {275, 150, 250, 325}},
      {"twice as wide as the picture: its height",
       CAgg(DoubleRect{100, 100, 500, 150}),
       {100, 250, 350, 150}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CAgg props = Props({});
    // An empty aggregate stands for no rectangle at all. The entry is left out, so the stamp has
    // to choose its own place.
    if (c.rect.GetKind() != kAggEmpty) props.EntryByAtom(A("rect")) = c.rect;
    CPDAnnot* annot = NewStamp(props, Picture(100, 50));
    ASSERT_NE(annot, nullptr);
    const DoubleRect inner = Inner(annot);
    EXPECT_NEAR(inner.left, c.expected.left, 0.01);
    EXPECT_NEAR(inner.bottom, c.expected.bottom, 0.01);
    EXPECT_NEAR(inner.right, c.expected.right, 0.01);
    EXPECT_NEAR(inner.top, c.expected.top, 0.01);
    // The picture is already in place when Create returns, with no redraw left waiting.
    EXPECT_FALSE(annot->impl().IsAppearanceDirty());
  }
}

TEST_F(StampTest, TheNameIsReadAndDraftIsTheDefault) {
  CPDAnnot* annot = NewStamp(Props({{"AP", CAgg(A("Approved"))}}), Picture(100, 50));
  ASSERT_NE(annot, nullptr);
  CAgg name;
  annot->GetProperty(A("AP"), name);
  EXPECT_EQ(name.AsAtom(), A("Approved"));
  // A name of the clipboard's kind, with the '#' that PDF names escape.
  annot->SetProperty(A("AP"), CAgg(A("#clipboard")), AnnotChange::kQuiet);
  annot->GetProperty(A("AP"), name);
  EXPECT_EQ(name.AsAtom(), A("#clipboard"));
  annot->SetProperty(A("AP"), CAgg(A("Draft")), AnnotChange::kQuiet);
  // "Draft" is stored by removing the "Name" entry, and a stamp without the entry reads back as
  // "Draft". The two halves must stay in step, or a stamp set to "Draft" would read back wrongly.
  EXPECT_FALSE(gHost.zil->DictHasKey(DictOf(annot), A("Name")));
  annot->GetProperty(A("AP"), name);
  EXPECT_EQ(name.AsAtom(), A("Draft"));
}

// One rectangle and three strokes: the outline and the two diagonals are stroked separately. With
// no picture there are no proportions to keep, so the 150 by 50 rectangle stays as given.
TEST_F(StampTest, WithoutAPictureAStampShowsACrossedBox) {
  CPDAnnot* annot = Create("Stamp", Props({{"AP", CAgg(A("NoSuchStamp"))},
                                           {"rect", CAgg(DoubleRect{100, 100, 250, 150})}}));
  ASSERT_NE(annot, nullptr);
  const std::string content = Appearance(annot);
  EXPECT_EQ(CountOperator(content, "re"), 1) << content;
  EXPECT_EQ(CountOperator(content, "S"), 3) << content;
  EXPECT_EQ(Inner(annot), (DoubleRect{100, 100, 250, 150}));
}

TEST_F(StampTest, TurningKeepsThePictureAndTurnsIt) {
  for (const char* name : {"#picture", "NotInTheCatalogue"}) {
    SCOPED_TRACE(name);
    const ZilObj picture = Picture(100, 50);
    CPDAnnot* annot = NewStamp(
        Props({{"AP", CAgg(A(name))}, {"rect", CAgg(DoubleRect{100, 100, 300, 200})}}), picture);
    ASSERT_NE(annot, nullptr);
    // FixedRect lists left, top, right, bottom, unlike DoubleRect, so this is the same 200 by 100
    // area that the stamp was created with.
    annot->Rotate(FixedRect{F(100), F(200), F(300), F(100)}, 90);
    // The same picture, turned a quarter: the stamp stands upright now.
    EXPECT_TRUE(Same(Shown(annot), picture));
    FixedMatrix matrix{};
    ReadMatrixEntry(picture, A("Matrix"), matrix);
    // A quarter turn has cosine 0 and sine 1, which are `a` and `b` of the matrix. The turn is
    // written into the picture's own matrix, so the form stays the same object.
    EXPECT_EQ(matrix.a, Fixed{});
    EXPECT_EQ(matrix.b, F(1));
    const DoubleRect inner = Inner(annot);
    // The picture was twice as wide as high, and after the turn it is twice as high as wide.
    EXPECT_NEAR(inner.GetWidth() * 2, inner.GetHeight(), 0.01);
    CAgg rotation;
    annot->GetProperty(A("rotate"), rotation);
    EXPECT_EQ(rotation.AsInt(), 90);
  }
}

TEST_F(StampTest, OpacityWrapsTheSamePictureAndColourIsNotDrawn) {
  const ZilObj picture = Picture(100, 50);
  CPDAnnot* annot = NewStamp(Props({{"rect", CAgg(DoubleRect{100, 100, 300, 200})}}), picture);
  ASSERT_NE(annot, nullptr);
  annot->impl().SetStrokeColor(Rgb(1, 0, 0));
  // The colour is stored, but a stamp's picture does not depend on it, so no redraw is asked for.
  EXPECT_FALSE(annot->impl().IsAppearanceDirty());
  // Two values are needed: the second change finds a wrapper already in place and must wrap the
  // original picture again. Otherwise the opacities would multiply, 0.5 and 0.25 giving 0.125.
  for (const double opacity : {0.5, 0.25}) {
    annot->SetProperty(A("opacity"), CAgg(opacity), AnnotChange::kQuiet);
    EXPECT_FALSE(Same(Shown(annot), picture));
    CAgg form;
    annot->GetProperty(A("APZilObj"), form);
    EXPECT_TRUE(Same(form.AsZilObj(), picture));  // not a wrapper of a wrapper
  }
}

// A picture of height 0 has no proportions to fit by. The stamp keeps the rectangle it was given,
// and a later SetRect reports false.
TEST_F(StampTest, APictureWithoutAreaIsNotFitted) {
  CContentStreamWriter writer;
  writer.MoveTo(0.0, 0.0);
  writer.LineTo(100.0, 0.0);
  writer.SetLineWidth(Fixed{});
  writer.Stroke();
  const ZilObj flat = writer.MakeFormXObject(gHost.pdModel->ZilDocOfDoc(doc_), 0);
  // The box is replaced after the form is made because the writer's own box leaves room for
  // strokes and would give the line some height.
  WriteRectEntry(gHost.pdModel->ZilDocOfDoc(doc_), flat, A("BBox"),
                 FixedRect{F(0), F(0), F(100), F(0)});
  CPDAnnot* annot = NewStamp(Props({{"rect", CAgg(DoubleRect{100, 100, 300, 200})}}), flat);
  ASSERT_NE(annot, nullptr);
  EXPECT_EQ(Inner(annot), (DoubleRect{100, 100, 300, 200}));
  EXPECT_FALSE(annot->impl().SetRect(DoubleRect{0, 0, 50, 50}, nullptr));
}

TEST_F(StampTest, HitsFollowTheTurnedPicture) {
  CPDAnnot* annot =
      NewStamp(Props({{"rect", CAgg(DoubleRect{100, 100, 300, 200})}}), Picture(100, 50));
  ASSERT_NE(annot, nullptr);
  EXPECT_EQ(annot->impl().DistanceToPoint({F(200), F(150)}), Fixed{});
  // The picture fills the rectangle, whose top is at 200, so the point lies 50 above it. The bound
  // of 40 leaves room for a small tolerance in the distance.
  EXPECT_GT(annot->impl().DistanceToPoint({F(200), F(250)}), F(40));
  // Turned by 45 degrees: a corner of "Rect" lies outside the picture.
  annot->SetProperty(A("rotate"), CAgg(std::int32_t{45}), AnnotChange::kQuiet);
  DoubleRect rect{};
  annot->impl().GetRectAndRD(rect);
  // The rectangle around a tilted picture has empty corners. One unit inside its upper left corner
  // is still off the picture, while the centre is always on it.
  EXPECT_GT(annot->impl().DistanceToPoint({F(rect.left + 1), F(rect.top - 1)}), Fixed{});
  EXPECT_EQ(annot->impl().DistanceToPoint({F(rect.GetCenter().x), F(rect.GetCenter().y)}), Fixed{});
}

TEST_F(StampTest, SaveCheckAndRender) {
  const ScopedPDPage turned(gHost.pdModel->AcquirePage(doc_, 1));
  // The page is turned before any stamp is made, so those on page 1 are created and rotated on a
  // page that already has its "Rotate" entry.
  gHost.zil->DictPut(gHost.pdModel->PageObject(turned.get()), A("Rotate"),
                     gHost.zil->NewInteger(gHost.pdModel->ZilDocOfDoc(doc_), false, 90));
  for (const std::int32_t page : {0, 1}) {
    CAgg props = Props({{"page", CAgg(page)}, {"rect", CAgg(DoubleRect{500, 100, 300, 600})}});
    CPDAnnot* upright = NewStamp(props, Picture(120, 60));
    ASSERT_NE(upright, nullptr);
    // On the turned page the stamp is turned with it, to stand upright.
    if (page == 1) upright->Rotate(FixedRect{F(100), F(600), F(300), F(500)}, 90);
    CAgg faint = Props({{"page", CAgg(page)},
                        {"opacity", CAgg(0.4)},
                        {"rect", CAgg(DoubleRect{300, 100, 300, 400})}});
    ASSERT_NE(NewStamp(faint, Picture(120, 60)), nullptr);
    ASSERT_NE(Create("Stamp", Props({{"page", CAgg(page)},
                                     {"AP", CAgg(A("Approved"))},
                                     {"rect", CAgg(DoubleRect{100, 100, 300, 200})}})),
              nullptr);
  }
  const std::filesystem::path out = verdant::testing::LookFolder("vidadi_rendered_stamps");
  const std::string pdf = (out / "stamps.pdf").string();
  verdant::SaveDocument(doc_, pdf);
  // The redirection comes last, so for the check by qpdf the error output also lands in check.txt.
  // A program that cannot be found gives a nonzero result too, so this test needs qpdf, pdftoppm
  // and mutool on the path.
  const auto run = [](const std::string& command) {
    return std::system((command + " 2>&1").c_str());
  };
  EXPECT_EQ(run("qpdf --check '" + pdf + "' > '" + (out / "check.txt").string() + "'"), 0);
  EXPECT_EQ(run("pdftoppm -r 60 -png '" + pdf + "' '" + (out / "poppler").string() + "'"), 0);
  EXPECT_EQ(run("mutool draw -q -r 60 -o '" + (out / "mupdf-%d.png").string() + "' '" + pdf + "'"),
            0);
  std::cout << "pictures in " << out << "\n";
}

}  // namespace
}  // namespace vidadi::types_tests

namespace vidadi::script_tests {
namespace {

// A name of no stamp keeps the rectangle as given (a stock stamp's picture
// would fit it to its own proportions).
TEST_F(AnnotScriptTest, StampsFromAScript) {
  // The name and rectangle are joined into text before the turn, because `a` is changed
  // afterwards. Reading the rotation after the name was set also shows that a new name keeps the
  // turn.
  EXPECT_EQ(Run("(() => { const a = this.addAnnot({type: 'Stamp', page: 0, AP: 'Unlisted',"
                " rect: [100, 100, 250, 150]});"
                " const before = [a.AP, a.rect.join(' ')].join(' ');"
                " a.rotate = 90; a.AP = 'Draft';"
                " return [before, a.rotate, a.AP].join('|'); })()"),
            "Unlisted 100 100 250 150|90|Draft");
}

}  // namespace
}  // namespace vidadi::script_tests
