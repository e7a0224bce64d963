// Where text markups start, what "quads" reads back, hits and the pop-up's
// anchor.
#include <gtest/gtest.h>

#include "core/agg/agg_containers.h"
#include "core/host/host_tables.h"
#include "model/impl/pd_annot_impl.h"
#include "tests/types/shapes/shape_fixture.h"
#include "types/markup/text_markup_impl.h"

namespace vidadi::types_tests {
namespace {

using MarkupGeometry = ShapeTest;

FixedQuad Quad(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
               double y4) {
  return FixedQuad{{F(x1), F(y1)}, {F(x2), F(y2)}, {F(x3), F(y3)}, {F(x4), F(y4)}};
}

// AsArray is reached only inside the loop, so an empty list would hand back a value that was never
// made an array.
CAgg Quads(std::initializer_list<FixedQuad> quads) {
  CAgg array;
  for (const FixedQuad& q : quads) array.AsArray().PushBack(CAgg(q));
  return array;
}

constexpr const char* kSubtypes[] = {"Highlight", "Underline", "StrikeOut", "Squiggly"};

TEST_F(MarkupGeometry, WithoutUsableQuadsAMarkupStartsAtTheOrigin) {
  // Three ways to have nothing usable: no value at all, four corners on one point, and a quad of
  // no height whose top and bottom sides both lie at y 20.
  const CAgg cases[] = {CAgg(), Quads({Quad(50, 50, 50, 50, 50, 50, 50, 50)}),
                        Quads({Quad(10, 20, 90, 20, 10, 20, 90, 20)})};
  for (const char* subtype : kSubtypes) {
    for (const CAgg& quads : cases) {
      SCOPED_TRACE(subtype);
      // No colour: no appearance is built, so "Rect" is the one made at creation.
      CAgg props = Props({{"strokeColor", CAgg(NoColor())}});
      // The empty value stands for "not given", so the key is left out of the properties instead
      // of being set to an empty value.
      if (quads.GetKind() != kAggEmpty) props.EntryByAtom(A("quads")) = quads;
      CPDAnnot* annot = Create(subtype, props);
      ASSERT_NE(annot, nullptr);
      DoubleRect rect{};
      annot->impl().GetRectAndRD(rect);
      EXPECT_EQ(rect, (DoubleRect{0, 0, 100, 100}));
      EXPECT_FALSE(annot->GetAuthoringFlag());
    }
  }
  // With no quads given, reading still yields one: the corners of the creation rectangle, upper
  // pair first, so a reader gets a quad to work with and not an empty list.
  CPDAnnot* annot = Create("Highlight", Props({{"strokeColor", CAgg(NoColor())}}));
  CAgg read;
  annot->GetProperty(A("quads"), read);
  ASSERT_EQ(read.AsArray().size(), 1u);
  EXPECT_EQ(read.AsArray()[0].AsFixedQuad(), Quad(0, 100, 100, 100, 0, 0, 100, 0));
}

TEST_F(MarkupGeometry, QuadsAreStoredAndReadBack) {
  const FixedQuad first = Quad(100, 712, 300, 712, 100, 700, 300, 700);
  const FixedQuad second = Quad(72, 698, 150, 698, 72, 686, 150, 686);
  CPDAnnot* annot =
      Create("Underline", Props({{"strokeColor", CAgg(Rgb(0, 0, 1))}, {"quads", Quads({first})}}));
  ASSERT_NE(annot, nullptr);
  // Setting replaces the whole list. The first quad is given again and must not be counted twice:
  // two quads of eight numbers make 16 entries, not 24.
  annot->SetProperty(A("quads"), Quads({first, second}), AnnotChange::kQuiet);
  const ZilObj points = gHost.zil->DictGet(DictOf(annot), A("QuadPoints"));
  ASSERT_EQ(gHost.zil->ElementCount(points), 16);
  // Entry 8 is the first number after the first quad's eight, so it is the x of the second quad's
  // upper left corner.
  EXPECT_EQ(gHost.zil->FixedValueOf(gHost.zil->ArrayGet(points, 8)), F(72));
  CAgg read;
  annot->GetProperty(A("quads"), read);
  ASSERT_EQ(read.AsArray().size(), 2u);
  EXPECT_EQ(read.AsArray()[1].AsFixedQuad(), second);
  // The appearance followed: "Rect" reaches the second line's left edge.
  EXPECT_LT(RectEntry(annot, "Rect").left, F(72));
}

TEST_F(MarkupGeometry, ALowLevelQuadPointsArrayIsTakenAsItStands) {
  CPDAnnot* annot = Create("Highlight", Props({{"strokeColor", CAgg(Rgb(1, 1, 0))}}));
  ASSERT_NE(annot, nullptr);
  const ZilDoc zdoc = gHost.pdModel->ZilDocOfDoc(doc_);
  // One flat array of 16 reals goes in as a host object, not as a list of quads. Reading must cut
  // it into groups of eight, so numbers 8 to 15 come back as the second quad.
  const ZilObj points = gHost.zil->NewArray(zdoc, false, 16);
  const double numbers[] = {10, 62, 90, 62, 10, 50, 90, 50, 10, 42, 60, 42, 10, 30, 60, 30};
  for (std::int32_t i = 0; i < 16; ++i)
    gHost.zil->ArrayPut(points, i, gHost.zil->NewReal(zdoc, false, numbers[i]));
  annot->SetProperty(A("quads"), CAgg(points), AnnotChange::kQuiet);
  CAgg read;
  annot->GetProperty(A("quads"), read);
  ASSERT_EQ(read.AsArray().size(), 2u);
  EXPECT_EQ(read.AsArray()[1].AsFixedQuad(), Quad(10, 42, 60, 42, 10, 30, 60, 30));
}

TEST_F(MarkupGeometry, HitsAreMeasuredToWhatIsDrawn) {
  // The line is 12 high with its bottom at y 200, and the distances below are fractions of that
  // height. The underline runs at 200 + 12/7, about 201.71, so a point at 206 is about 4.29 away;
  // the strikeout runs at 200 + 36/7, about 205.14. The point beyond the underline's end is 3
  // across and 4 up from (200, 201.71), hence 5.
  const FixedQuad line = Quad(100, 212, 200, 212, 100, 200, 200, 200);
  const struct {
    const char* subtype;
    FixedPoint point;
    double distance;
  } cases[] = {
      {"Highlight", {F(150), F(206)}, 0},
      {"Highlight", {F(150), F(222)}, 9},  // 10 from the top side, less the border width
      {"Underline", {F(150), F(206)}, 6 - 12.0 / 7},
      // Beyond the end: to the end point, not to the extended line.
      {"Underline", {F(203), F(201.7142857 + 4)}, 5},
      {"StrikeOut", {F(150), F(200 + 36.0 / 7)}, 0},
      {"Squiggly", {F(150), F(200)}, 12.0 / 56},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.subtype);
    CPDAnnot* annot =
        Create(c.subtype, Props({{"strokeColor", CAgg(Rgb(1, 0, 0))}, {"quads", Quads({line})}}));
    ASSERT_NE(annot, nullptr);
    // Sevenths have no exact fixed-point value, hence the tolerance. It is still far below the
    // squiggly case's 12/56, about 0.21, so a plain zero there would fail.
    EXPECT_NEAR(annot->impl().DistanceToPoint(c.point).ToDouble(), c.distance, 0.01);
  }
}

TEST_F(MarkupGeometry, ThePopupHangsFromTheFirstQuad) {
  CPDAnnot* annot = Create(
      "StrikeOut", Props({{"strokeColor", CAgg(Rgb(1, 0, 0))},
                          {"quads", Quads({Quad(120, 500, 220, 500, 120, 488, 220, 488)})}}));
  ASSERT_NE(annot, nullptr);
  FixedPoint anchor{};
  // The anchor is the upper left corner of the quad, (120, 500), and not its baseline at y 488.
  annot->GetPopupAnchor(anchor, true);
  EXPECT_EQ(anchor.x, F(120));
  EXPECT_EQ(anchor.y, F(500));
}

TEST_F(MarkupGeometry, HugeQuadPointsGiveAPositiveEdgeAndFiniteAppearances) {
  // Beyond the fixed range the quad's edge differences saturate to the lowest value.
  const FixedQuad huge = Quad(0, -1e10, 0, -1e10, 0, 1e10, 0, 1e10);
  // The lowest value of a signed fixed-point type has no positive counterpart, so merely negating
  // a saturated difference would not give a size above zero.
  EXPECT_GT(QuadEdgeSize(huge), Fixed{});
  for (const char* subtype : kSubtypes) {
    SCOPED_TRACE(subtype);
    CPDAnnot* annot =
        Create(subtype, Props({{"strokeColor", CAgg(Rgb(1, 0, 0))}, {"quads", Quads({huge})}}));
    ASSERT_NE(annot, nullptr);
    DoubleRect rect{};
    annot->impl().GetRectAndRD(rect);
    // A comparison with NaN is false, so this also fails when either edge is not a number.
    EXPECT_LE(rect.left, rect.right);
  }
}

}  // namespace
}  // namespace vidadi::types_tests
