// Appearances of the four text markups made through the factory: what each
// draws per quad, where, the highlighter's blend, and what is left alone
// when nothing can be drawn.
#include <gtest/gtest.h>

#include "appearance/writer/content_stream_writer.h"
#include "appearance/writer/grouped_appearance.h"
#include "core/agg/agg_containers.h"
#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "model/impl/pd_annot_impl.h"
#include "model/pd_annot_factory.h"
#include "tests/types/shapes/shape_fixture.h"

namespace vidadi::types_tests {
namespace {

using MarkupAppearance = ShapeTest;

/// An upright quad of a 12 point line: s = 0.75.
FixedQuad LineQuad(double left, double bottom, double width = 100, double height = 12) {
  // The corners go top left, top right, bottom left, bottom right, in rows and not around the
  // outline.
  return FixedQuad{{F(left), F(bottom + height)},
                   {F(left + width), F(bottom + height)},
                   {F(left), F(bottom)},
                   {F(left + width), F(bottom)}};
}

CAgg Quads(std::initializer_list<FixedQuad> quads) {
  CAgg array;
  for (const FixedQuad& q : quads) array.AsArray().PushBack(CAgg(q));
  return array;
}

CAgg MarkupProps(const ColorValue& color, CAgg quads) {
  return Props({{"strokeColor", CAgg(color)}, {"quads", std::move(quads)}});
}

ColorValue Gray(double level) {
  ColorValue color;
  // A gray colour uses the first component, and the other three are filled with zero.
  SetColorValue(color, kColorGray, F(level), Fixed{}, Fixed{}, Fixed{});
  return color;
}

// Compares handles, not contents: two forms that draw the same thing are still different objects
// here. The tests use this to tell a kept appearance from one rebuilt to look alike.
bool Same(ZilObj a, ZilObj b) { return a.word0 == b.word0 && a.word1 == b.word1; }

/// The drawing inside the transparency group a highlight is wrapped in.
ZilObj Drawing(ZilObj form) {
  // GetGroupedInnerForm hands back the form it was given when there is no group, so this works for
  // underlines as well as highlights. Inside a group the drawing is one level further down, as the
  // XObject named "Form".
  const ZilObj group = GetGroupedInnerForm(form);
  if (Same(group, form)) return form;
  return gHost.zil->DictGet(
      gHost.zil->DictGet(gHost.zil->DictGet(group, A("Resources")), A("XObject")), A("Form"));
}

ZilObj NormalForm(ZilObj dict) {
  return gHost.zil->DictGet(gHost.zil->DictGet(dict, A("AP")), A("N"));
}

TEST_F(MarkupAppearance, EachSubtypeDrawsItsOwnLine) {
  const struct {
    const char* subtype;
    const char* drawing;  // what the form holds for the quad 100 200 100 12
    const char* paint;
  } cases[] = {
      {"Highlight", "100 200 m", "f"},
      // 12/7 and 36/7 above the bottom edge, 0.75 wide.
      {"Underline", "100 201.7143 m", "S"},
      {"StrikeOut", "100 205.1429 m", "S"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.subtype);
    CPDAnnot* annot = Create(c.subtype, MarkupProps(Rgb(1, 0.8, 0), Quads({LineQuad(100, 200)})));
    ASSERT_NE(annot, nullptr);
    // For a highlight the outer form holds the group and not the path, so the path has to be
    // looked up through Drawing.
    const std::string content = StreamText(Drawing(NormalForm(DictOf(annot))));
    EXPECT_NE(content.find(c.drawing), std::string::npos) << content;
    EXPECT_NE(content.find("0.75 w"), std::string::npos) << content;
    EXPECT_EQ(CountOperator(content, c.paint), 1) << content;
    EXPECT_FALSE(annot->impl().IsAppearanceDirty());
    // The highlight's rounded ends bulge out; every "Rect" holds them.
    const FixedRect rect = RectEntry(annot, "Rect");
    // The quad spans x 100 to 200, so "Rect" has to reach more than one unit past it on both
    // sides, for the straight lines too.
    EXPECT_LT(rect.left, F(99));
    EXPECT_GT(rect.right, F(201));
    EXPECT_FALSE(gHost.zil->DictHasKey(DictOf(annot), A("RD")));
  }
}

TEST_F(MarkupAppearance, AHighlightMultipliesWhatItCovers) {
  CAgg props = MarkupProps(Rgb(1, 1, 0), Quads({LineQuad(100, 200)}));
  props.EntryByAtom(A("opacity")) = CAgg(0.5);
  CPDAnnot* annot = Create("Highlight", props);
  ASSERT_NE(annot, nullptr);
  const ZilObj form = NormalForm(DictOf(annot));
  EXPECT_FALSE(Same(Drawing(form), form));  // wrapped in a group
  const ZilObj states =
      gHost.zil->DictGet(gHost.zil->DictGet(form, A("Resources")), A("ExtGState"));
  // Stops here if the group's form has no graphics states, before the loop looks names up in them.
  ASSERT_EQ(gHost.zil->ObjectType(states), kZilDict);
  bool multiply = false, half = false;
  // The blend mode and the opacity may sit in either state, so the findings from both are gathered
  // before they are checked.
  for (const char* name : {"R0", "R1"}) {
    const ZilObj state = gHost.zil->DictGet(states, A(name));
    if (gHost.zil->DictHasKey(state, A("BM")))
      multiply |= gHost.zil->NameValue(gHost.zil->DictGet(state, A("BM"))) == A("Multiply");
    if (gHost.zil->DictHasKey(state, A("ca")))
      half |= gHost.zil->FixedValueOf(gHost.zil->DictGet(state, A("ca"))) == F(0.5);
  }
  EXPECT_TRUE(multiply);
  EXPECT_TRUE(half);
}

TEST_F(MarkupAppearance, WithoutTransparencyAHighlightIsAnOutlineThatStays) {
  factory_->SetTransparencyOK(false);
  CPDAnnot* annot = Create("Highlight", MarkupProps(Rgb(1, 1, 0), Quads({LineQuad(100, 200)})));
  // Transparency is switched back on before the first assertion, so a failed creation cannot leave
  // the factory without it.
  factory_->SetTransparencyOK(true);
  ASSERT_NE(annot, nullptr);
  const ZilObj form = NormalForm(DictOf(annot));
  const std::string content = StreamText(form);
  // The lower-case operator closes the path and strokes it, where a highlight with transparency is
  // filled.
  EXPECT_EQ(CountOperator(content, "s"), 1) << content;
  EXPECT_FALSE(gHost.zil->DictHasKey(gHost.zil->DictGet(form, A("Resources")), A("ExtGState")));

  // Changing or rewrapping it never leaves it without an appearance.
  annot->SetProperty(A("author"), CAgg(CHostText("Bo", HostTextForm::kPDFText)),
                     AnnotChange::kQuiet);
  annot->Rewrap(0, annot->GetAnnotHandle(), true);
  EXPECT_TRUE(HasAppearance(annot));
  // With the appearance gone, an unrelated change such as the author has to bring one back.
  // Transparency is allowed again by now, so the test asks for some appearance and not for the
  // outline.
  gHost.zil->DictRemove(DictOf(annot), A("AP"));
  annot->SetProperty(A("author"), CAgg(CHostText("Cy", HostTextForm::kPDFText)),
                     AnnotChange::kQuiet);
  EXPECT_TRUE(HasAppearance(annot));
}

TEST_F(MarkupAppearance, AnotherProgramsHighlightKeepsItsLookWhenWrapped) {
  CPDAnnot* annot = Create("Highlight", MarkupProps(Rgb(1, 1, 0), Quads({LineQuad(100, 200)})));
  ASSERT_NE(annot, nullptr);
  // An appearance as another program might make it: no ExtGState at all.
  const ZilDoc zdoc = gHost.pdModel->ZilDocOfDoc(doc_);
  CContentStreamWriter writer;
  // The rectangle is given as left, top, right, bottom and covers the same area as the quad.
  writer.Rect(FixedRect{F(100), F(212), F(200), F(200)});
  writer.Fill();
  const ZilObj foreign = writer.MakeFormXObject(zdoc, 0);
  gHost.zil->DictPut(gHost.zil->DictGet(DictOf(annot), A("AP")), A("N"), foreign);
  // Creating the annotation and swapping its form may have marked the document as changed.
  // Clearing the flag first means that a flag found set afterwards comes from Rewrap.
  gHost.pdModel->ClearDocFlags(doc_, kPDDocNeedsSave);
  annot->Rewrap(0, annot->GetAnnotHandle(), true);
  // The very same object has to be there, so even a rebuilt form with equal content would fail.
  EXPECT_TRUE(Same(NormalForm(DictOf(annot)), foreign));
  EXPECT_EQ(gHost.pdModel->DocFlags(doc_) & kPDDocNeedsSave, 0u);
}

TEST_F(MarkupAppearance, ASquigglyWavePerQuadFilledWithThePattern) {
  CPDAnnot* annot = Create(
      "Squiggly",
      MarkupProps(Gray(0.2), Quads({LineQuad(100, 200), LineQuad(100, 180), LineQuad(100, 160)})));
  ASSERT_NE(annot, nullptr);
  const ZilObj form = NormalForm(DictOf(annot));
  const std::string content = StreamText(form);
  // Each of the three quads has its wave placed by a matrix of its own and drawn as a separate
  // form.
  EXPECT_EQ(CountOperator(content, "Do"), 3) << content;
  EXPECT_EQ(CountOperator(content, "cm"), 3) << content;
  const ZilObj forms = gHost.zil->DictGet(gHost.zil->DictGet(form, A("Resources")), A("XObject"));
  for (const char* name : {"F0", "F1", "F2"}) {
    SCOPED_TRACE(name);
    const ZilObj wave = gHost.zil->DictGet(forms, A(name));
    ASSERT_EQ(gHost.zil->ObjectType(wave), kZilStream);
    const std::string text = StreamText(wave);
    // The colour space names DeviceGray because the stroke colour is gray. The pattern carries no
    // colour itself and takes it from the operands given with "scn".
    EXPECT_NE(text.find("/Pattern+DeviceGray cs"), std::string::npos) << text;
    EXPECT_NE(text.find("/squiggly scn"), std::string::npos) << text;
    const ZilObj resources = gHost.zil->DictGet(wave, A("Resources"));
    const ZilObj pattern =
        gHost.zil->DictGet(gHost.zil->DictGet(resources, A("Pattern")), A("squiggly"));
    ASSERT_EQ(gHost.zil->ObjectType(pattern), kZilStream);
    // Paint type 2 is an uncoloured tiling pattern, which is what the colour space with an
    // underlying DeviceGray calls for.
    EXPECT_EQ(gHost.zil->IntegerValue(gHost.zil->DictGet(pattern, A("PaintType"))), 2);
  }
}

TEST_F(MarkupAppearance, NothingDrawnLeavesRectAndAppearanceAsTheyWere) {
  CPDAnnot* annot = Create("Underline", MarkupProps(Rgb(0, 0, 1), Quads({LineQuad(100, 200)})));
  ASSERT_NE(annot, nullptr);
  const FixedRect before = RectEntry(annot, "Rect");
  const ZilObj shown = NormalForm(DictOf(annot));
  const ZilDoc zdoc = gHost.pdModel->ZilDocOfDoc(doc_);
  // Quads that cannot be read, and none at all.
  const ZilObj unreadable = gHost.zil->NewArray(zdoc, false, 8);
  // Eight entries are the right number for one quad, so this list fails on the type of its entries
  // and not on its length.
  for (std::int32_t i = 0; i < 8; ++i)
    gHost.zil->ArrayPut(unreadable, i, gHost.zil->NewName(zdoc, false, A("x")));
  for (const ZilObj points : {unreadable, gHost.zil->NewArray(zdoc, false, 0)}) {
    gHost.zil->DictPut(DictOf(annot), A("QuadPoints"), points);
    // The quads were written past SetProperty, so the rebuild is forced. It finds nothing to draw
    // and must then keep both the old rectangle and the old form object.
    annot->ForceAppearanceRebuild();
    EXPECT_EQ(RectEntry(annot, "Rect").left, before.left);
    EXPECT_EQ(RectEntry(annot, "Rect").top, before.top);
    EXPECT_TRUE(Same(NormalForm(DictOf(annot)), shown));
  }
}

TEST_F(MarkupAppearance, WithoutAColourNothingIsRebuilt) {
  CPDAnnot* annot = Create("Highlight", MarkupProps(Rgb(1, 1, 0), Quads({LineQuad(100, 200)})));
  ASSERT_NE(annot, nullptr);
  const ZilObj shown = NormalForm(DictOf(annot));
  // The new quad lies far from the old one, so a rebuild could not go unnoticed. Both values
  // change in one call, which leaves no moment with the new quad and the old colour.
  CAgg change = Props({{"strokeColor", CAgg(NoColor())}, {"quads", Quads({LineQuad(50, 50)})}});
  annot->SetProperties(change, AnnotChange::kQuiet);
  EXPECT_TRUE(Same(NormalForm(DictOf(annot)), shown));
  // The change is still owed a redraw, so the mark stays set although the old form is shown.
  EXPECT_TRUE(annot->impl().IsAppearanceDirty());
}

}  // namespace
}  // namespace vidadi::types_tests
