#include "ink_pen.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "annot_view_geometry.h"
#include "color_value_ops.h"
#include "geometry_conversions.h"
#include "host_error.h"
#include "host_tables.h"

namespace vidadi {

namespace {

/// Points closer in time than this are one (the host's mouse moves come
/// faster than a stroke needs them).
constexpr std::chrono::microseconds kSampleInterval{5208};

/// The device box of the stroke so far, and the line drawn through it.
class PenFeedback {
 public:
  PenFeedback(VXPageView pageView, const PenStyle& pen, const DoublePoint& start)
      : pageView_(pageView), pen_(pen), points_{start} {
    ColorValue rgb = pen.colour;
    if (ConvertTo(rgb, kColorRGB)) {
      red_ = rgb.components[0].ToDouble();
      green_ = rgb.components[1].ToDouble();
      blue_ = rgb.components[2].ToDouble();
    }
  }
  ~PenFeedback() {
    Guarded(false, [&] {
      gHost.verdView->ClearOverlay(pageView_);
      gHost.verdView->InvalidatePageViewRect(pageView_, &box_);
      return true;
    });
  }
  PenFeedback(const PenFeedback&) = delete;
  PenFeedback& operator=(const PenFeedback&) = delete;

  /// The overlay keeps only the last drawing: the whole line is drawn anew.
  void Add(const DoublePoint& device) {
    points_.push_back(device);
    const StPagePort port(pageView_);
    if (port.get() == nullptr) return;
    gHost.verdView->PortSetPen(port.get(), red_, green_, blue_, pen_.deviceWidth, 0);
    for (std::size_t i = 1; i < points_.size(); ++i)
      gHost.verdView->PortDrawLine(port.get(), points_[i - 1].x, points_[i - 1].y, points_[i].x,
                                   points_[i].y);
  }

  /// The points' box grown by the pen and a pixel, for the redraw.
  void Finish() {
    const double grow = pen_.deviceWidth + 1;
    double left = points_.front().x, right = left, top = points_.front().y, bottom = top;
    for (const DoublePoint& p : points_) {
      left = std::min(left, p.x);
      right = std::max(right, p.x);
      top = std::min(top, p.y);
      bottom = std::max(bottom, p.y);
    }
    box_ = {static_cast<std::int32_t>(std::floor(left - grow)),
            static_cast<std::int32_t>(std::floor(top - grow)),
            static_cast<std::int32_t>(std::ceil(right + grow)),
            static_cast<std::int32_t>(std::ceil(bottom + grow))};
  }

 private:
  VXPageView pageView_;
  PenStyle pen_;
  std::vector<DoublePoint> points_;
  DeviceRect box_{};
  double red_ = 0, green_ = 0, blue_ = 0;
};

}  // namespace

std::optional<InkStroke> TrackPenStroke(VXPageView pageView, const PageViewSpace& space,
                                        const DoublePoint& pressed, const PenStyle& pen) {
  InkStroke stroke{FixedPointFromDoublePoint(space.ToPage(pressed))};
  PenFeedback feedback(pageView, pen, pressed);
  DoublePoint last = pressed;
  auto lastTime = std::chrono::steady_clock::now();
  bool cancelled = false;
  for (bool down = true; down;) {
    down = gHost.verdView->IsMouseStillDown();
    if (gHost.verdView->CheckCancelKey()) {
      cancelled = true;
      break;
    }
    DoublePoint pointer;
    gHost.verdView->GetMousePosition(pageView, &pointer.x, &pointer.y);
    const auto now = std::chrono::steady_clock::now();
    // Where the button came up always counts, however soon.
    if (pointer == last || (down && now - lastTime <= kSampleInterval)) continue;
    feedback.Add(pointer);
    stroke.push_back(FixedPointFromDoublePoint(space.ToPage(pointer)));
    last = pointer;
    lastTime = now;
  }
  feedback.Finish();
  if (cancelled) return std::nullopt;
  return stroke;
}

}  // namespace vidadi
