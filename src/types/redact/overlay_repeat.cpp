#include "types/redact/overlay_repeat.h"

#include <algorithm>
#include <cmath>

namespace vidadi {

namespace {

// Far more copies than any page can show: the text stays bounded.
constexpr int kMostCopies = 1000;

int Fitting(double room, double size) {
  if (!(size > 0) || !(room > 0)) return 1;
  return std::clamp(static_cast<int>(std::trunc(static_cast<float>(room / size))), 1, kMostCopies);
}

}  // namespace

OverlayRepeat RepeatInArea(double areaWidth, double areaHeight, double textWidth,
                           double textHeight) {
  return {Fitting(areaWidth, textWidth), Fitting(areaHeight, textHeight)};
}

}  // namespace vidadi
