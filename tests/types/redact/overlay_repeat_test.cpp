// Repeated overlay text: as many copies and rows as fit, at least one, and
// no division by a text of width or height 0.
#include <gtest/gtest.h>

#include "types/redact/overlay_repeat.h"

namespace vidadi {
namespace {

TEST(OverlayRepeat, CopiesAndRowsThatFit) {
  struct Case {
    double areaW, areaH, textW, textH;
    int copies, rows;
  } cases[] = {
      {100, 30, 30, 10, 3, 3},       // whole copies only
      {20, 5, 30, 10, 1, 1},         // larger than the area: once
      {100, 30, 0, 10, 1, 3},        // no width: no division
      {100, 30, 30, 0, 3, 1},        // no height
      {1e6, 10, 1e-3, 10, 1000, 1},  // bounded
  };
  for (const Case& c : cases) {
    const OverlayRepeat r = RepeatInArea(c.areaW, c.areaH, c.textW, c.textH);
    EXPECT_EQ(r.copies, c.copies) << c.areaW << " " << c.textW;
    EXPECT_EQ(r.rows, c.rows) << c.areaH << " " << c.textH;
  }
}

}  // namespace
}  // namespace vidadi
