/*
 * Checks how page boxes, a zoom and a view width become page positions, and how those positions
 * answer lookups by height and fit requests. The layout tests share one three-page stack built by
 * ThreePages and state what they expect mostly in terms of the layout's own gap constant. The last
 * test covers the zoom levels, which need no layout.
 */
#include "host/viewer/pages/page_layout.h"

#include <gtest/gtest.h>

#include "host/viewer/pages/zoom_steps.h"

namespace verdant {
namespace {

constexpr double kGap = PageLayout::kGap;

/// Three pages: letter, a turned letter (wide), and a small one.
PageLayout ThreePages(double scale, double viewWidth) {
  PageLayout layout;
  layout.SetPages({PageBox{}, PageBox{0, 0, 612, 792, 90}, PageBox{0, 0, 300, 400, 0}});
  layout.SetViewWidth(viewWidth);
  layout.SetScale(scale);
  return layout;
}

TEST(PageLayout, StacksPagesWithGapsAndCentresThem) {
  const PageLayout layout = ThreePages(1, 2000);
  EXPECT_DOUBLE_EQ(layout.slot(0).y, kGap);
  EXPECT_DOUBLE_EQ(layout.slot(1).y, kGap + 792 + kGap);
  EXPECT_DOUBLE_EQ(layout.slot(1).width, 792);  // turned: shown wide
  EXPECT_DOUBLE_EQ(layout.slot(2).y, layout.slot(1).bottom() + kGap);
  EXPECT_DOUBLE_EQ(layout.contentHeight(), layout.slot(2).bottom() + kGap);
  // The view is wider than the widest page, so all three centre on 2000 / 2, whatever their own
  // width.
  for (int page = 0; page < 3; ++page)
    EXPECT_DOUBLE_EQ(layout.slot(page).x + layout.slot(page).width / 2, 1000);
}

TEST(PageLayout, ContentIsAsWideAsTheWidestPageWhenTheViewIsNarrow) {
  const PageLayout layout = ThreePages(2, 100);
  EXPECT_DOUBLE_EQ(layout.contentWidth(), 792 * 2 + 2 * kGap);
  EXPECT_DOUBLE_EQ(layout.slot(1).x, kGap);
}

TEST(PageLayout, FindsPagesByHeight) {
  const PageLayout layout = ThreePages(1, 1000);
  struct Case {
    double y;
    int page;
  };
  // Heights outside the stack clamp to the first or last page. A point in a gap goes to the page
  // below it: kGap + 793 is one point under page 0 and gives 1.
  for (const Case& c : {Case{-50, 0}, Case{0, 0}, Case{kGap + 1, 0}, Case{kGap + 792 + 1, 1},
                        Case{layout.slot(1).y + 5, 1}, Case{1e9, 2}}) {
    EXPECT_EQ(layout.PageAtHeight(c.y), c.page) << "at " << c.y;
  }
  EXPECT_EQ(layout.PagesBetween(0, 100), (std::pair{0, 0}));
  EXPECT_EQ(layout.PagesBetween(700, layout.slot(2).y + 1), (std::pair{0, 2}));
  // A view wholly inside the gap between pages 0 and 1 meets neither.
  const double gapTop = layout.slot(0).bottom() + 1;
  const auto inGap = layout.PagesBetween(gapTop, gapTop + 2);
  // An empty range comes back with first past second, so a loop from first to second does nothing.
  EXPECT_GT(inGap.first, inGap.second);
}

TEST(PageLayout, FitsAPageByWidthOrWhole) {
  const PageLayout layout = ThreePages(1, 1000);
  EXPECT_DOUBLE_EQ(layout.FitWidthScale(0, 636), 1.0);
  // Whole: the tighter of across and down.
  EXPECT_DOUBLE_EQ(layout.FitPageScale(0, 5000, 792 / 2.0 + 2 * kGap), 0.5);
  // Page 1 is turned, so its 792 side runs across and the width decides.
  EXPECT_DOUBLE_EQ(layout.FitPageScale(1, 792 / 4.0 + 2 * kGap, 5000), 0.25);
}

TEST(ZoomSteps, StepThroughTheLevelsAndStopAtTheEnds) {
  EXPECT_DOUBLE_EQ(ZoomInFrom(1), 1.25);
  EXPECT_DOUBLE_EQ(ZoomOutFrom(1), 0.75);
  EXPECT_DOUBLE_EQ(ZoomInFrom(1.1), 1.25);  // off a level: to the next one
  EXPECT_DOUBLE_EQ(ZoomOutFrom(1.1), 1.0);
  EXPECT_DOUBLE_EQ(ZoomInFrom(kLargestZoom), kLargestZoom);
  EXPECT_DOUBLE_EQ(ZoomOutFrom(kSmallestZoom), kSmallestZoom);
}

}  // namespace
}  // namespace verdant
