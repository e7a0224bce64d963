// Where the tools put new callouts and typewriter boxes on a page.
#include <gtest/gtest.h>

#include "core/agg/agg_containers.h"
#include "core/host/host_tables.h"
#include "core/text/scoped_pd_page.h"
#include "tests/types/shapes/shape_fixture.h"
#include "types/freetext/callout_editing.h"
#include "types/freetext/callout_placement.h"

namespace vidadi::types_tests {
namespace {

// Checks where a new callout or typewriter box lands on a page and what its line looks like
// afterwards. The fixture acquires the first page of the document that the base SetUp provides,
// and releases it before the base TearDown runs, an order that any new member tied to the document
// should follow. Callout points are given relative to the page box, and IsCalloutValid judges the
// line against the box that came back.
class CalloutPlacement : public ShapeTest {
 protected:
  void SetUp() override {
    ShapeTest::SetUp();
    page_ = ScopedPDPage(gHost.pdModel->AcquirePage(doc_, 0));
    pageBox_ = PageBoxOf(page_.get());
  }
  void TearDown() override {
    page_.Release();
    ShapeTest::TearDown();
  }
  ScopedPDPage page_;
  DoubleRect pageBox_;
};

TEST_F(CalloutPlacement, ADefaultBoxIsKeptOnThePageAndItsLineFitted) {
  CalloutLine line{{pageBox_.left + 200, pageBox_.bottom + 300}, {}, {}};
  DoubleRect box{};
  // Centred near the left edge, the box would stick out: it is shifted right.
  EXPECT_TRUE(
      PlaceDefaultCallout(line, page_.get(), box, {pageBox_.left + 10, pageBox_.bottom + 300}));
  EXPECT_DOUBLE_EQ(box.left, pageBox_.left);
  EXPECT_DOUBLE_EQ(box.GetWidth(), kDefaultCalloutWidth);
  EXPECT_TRUE(IsCalloutValid(line.end, line.knee, line.start, box));
  // The start is 200 in from the page's left edge, to the right of the shifted box, so the line
  // has to leave by the right edge.
  EXPECT_EQ(EdgeOfPoint(line.end, box), kRightEdge);
}

TEST_F(CalloutPlacement, DefaultPropertiesMakeAValidCallout) {
  CAgg props;
  const DoublePoint start{pageBox_.left + 300, pageBox_.bottom + 400};
  // A box about the start point itself is moved beside it.
  MakeDefaultCalloutProperties(page_.get(), start, start, props);
  CAgg& n = props.EntryByAtom(A("callout"));
  ASSERT_EQ(n.AsArray().size(), 6U);
  // The six numbers run start, knee, end, the same order as CalloutLine's members; IsCalloutValid
  // below takes them the other way round.
  const CalloutLine line{{n.AsArray()[0].AsDouble(), n.AsArray()[1].AsDouble()},
                         {n.AsArray()[2].AsDouble(), n.AsArray()[3].AsDouble()},
                         {n.AsArray()[4].AsDouble(), n.AsArray()[5].AsDouble()}};
  const DoubleRect box = props.EntryByAtom(A("rect")).AsDoubleRect();
  EXPECT_TRUE(IsCalloutValid(line.end, line.knee, line.start, box));
  EXPECT_TRUE(pageBox_.Contains(box));
  EXPECT_EQ(props.EntryByAtom(A("rotate")).AsInt(), 0);
}

TEST_F(CalloutPlacement, TypewriterBoxesStartOnTheBaseline) {
  CAgg props;
  MakeTypewriterProperties(page_.get(), {100, 700}, props);
  const DoubleRect box = props.EntryByAtom(A("rect")).AsDoubleRect();
  EXPECT_DOUBLE_EQ(box.left, 100);
  // The clicked point lies on the baseline, so the box reaches down for descenders and up for
  // ascenders; bounds are used because the exact extents depend on the font.
  EXPECT_LE(box.bottom, 700);
  EXPECT_GE(box.top, 700);
  EXPECT_GT(box.right, box.left);
}

TEST_F(CalloutPlacement, FontMetricsComeFromTheTextFont) {
  CAgg props = Props({{"textFont", CAgg(A("Helvetica"))}, {"textSize", CAgg(12.0)}});
  const LineMetrics metrics = GetFontMetricsForProperties(doc_, props);
  EXPECT_GT(metrics.ascent, 6);
  EXPECT_GT(metrics.descent, 0);
  EXPECT_GT(metrics.lineExtent, 12);
  CAgg none = Props({});
  EXPECT_EQ(GetFontMetricsForProperties(doc_, none).lineExtent, 0);
}

}  // namespace
}  // namespace vidadi::types_tests
