#include "handlers/ink/ink_pen.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/color/color_value_ops.h"
#include "core/geometry/geometry_conversions.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"
#include "handlers/viewer/annot/annot_view_geometry.h"
#include "handlers/viewer/pointer_track.h"

namespace vidadi {

namespace {

/// Points closer in time than this (the events' times, in milliseconds)
/// are one: the host's mouse moves come faster than a stroke needs them.
constexpr std::uint64_t kSampleIntervalMs = 5;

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
    // A destructor must not raise; the host drops it with its view or document.
    Guarded(false, WarnOnError("clear the pen's trace", ""), [&] {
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

namespace {

/// The stroke as the page view's events come: each move adds a point, the
/// release ends it, Escape throws it away.
class PenTrack : public PointerTrack {
 public:
  PenTrack(VXPageView pageView, const PageViewSpace& space, const DoublePoint& pressed,
           const PenStyle& pen, std::uint64_t pressedMs, PenStrokeDone done)
      : space_(space),
        stroke_{FixedPointFromDoublePoint(space.ToPage(pressed))},
        feedback_(pageView, pen, pressed),
        last_(pressed),
        lastMs_(pressedMs),
        done_(std::move(done)) {}

  bool OnPointer(PointerKind kind, const PagePointer& at) override {
    if (kind == PointerKind::kCancel) {
      feedback_.Finish();
      return false;
    }
    if (kind != PointerKind::kMove && kind != PointerKind::kRelease) return true;
    const bool released = kind == PointerKind::kRelease;
    // Where the button came up always counts, however soon.
    const bool tooSoon = at.timeMs >= lastMs_ && at.timeMs - lastMs_ < kSampleIntervalMs;
    if (!(at.device == last_) && (released || !tooSoon)) {
      feedback_.Add(at.device);
      stroke_.push_back(FixedPointFromDoublePoint(space_.ToPage(at.device)));
      last_ = at.device;
      lastMs_ = at.timeMs;
    }
    if (!released) return true;
    feedback_.Finish();
    done_(stroke_, at.timeMs);
    return false;
  }
  void OnDropped() override { feedback_.Finish(); }

 private:
  PageViewSpace space_;
  InkStroke stroke_;
  PenFeedback feedback_;
  DoublePoint last_;
  std::uint64_t lastMs_;
  PenStrokeDone done_;
};

}  // namespace

void StartPenStroke(const PagePointer& press, const PageViewSpace& space, const PenStyle& pen,
                    PenStrokeDone done, const void* owner) {
  PointerTrack::Start(press.pageView,
                      std::make_unique<PenTrack>(press.pageView, space, press.device, pen,
                                                 press.timeMs, std::move(done)),
                      owner);
}

}  // namespace vidadi
