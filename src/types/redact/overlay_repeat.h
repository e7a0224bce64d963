#pragma once
// How often repeated overlay text fills an area: copies side by side in
// one row, and rows one below the other. Text without width or height
// (empty, or of size 0) fills the area once instead of dividing by zero.

namespace vidadi {

struct OverlayRepeat {
  int copies = 1;
  int rows = 1;
};

OverlayRepeat RepeatInArea(double areaWidth, double areaHeight, double textWidth,
                           double textHeight);

}  // namespace vidadi
