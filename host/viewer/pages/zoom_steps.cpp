#include "host/viewer/pages/zoom_steps.h"

#include <algorithm>
#include <array>

namespace verdant {

namespace {
constexpr std::array kSteps{0.1, 0.25, 0.33, 0.5, 0.67, 0.75, 1.0,  1.25,
                            1.5, 2.0,  3.0,  4.0, 6.0,  8.0,  12.0, 16.0};
// A zoom this close to a step counts as on it.
constexpr double kTolerance = 1e-3;
}  // namespace

double ClampZoom(double zoom) { return std::clamp(zoom, kSmallestZoom, kLargestZoom); }

double ZoomInFrom(double zoom) {
  for (const double step : kSteps)
    if (step > zoom + kTolerance) return step;
  return kLargestZoom;
}

double ZoomOutFrom(double zoom) {
  for (auto step = kSteps.rbegin(); step != kSteps.rend(); ++step)
    if (*step < zoom - kTolerance) return *step;
  return kSmallestZoom;
}

}  // namespace verdant
