#pragma once
// A page view as the tables see it: pages laid out in device pixels (the
// view's, from its top left, y down), all in doubles. The page view
// implements it; a handle is valid while the view lives.

#include <array>
#include <cstdint>
#include <functional>

#include "verd_annot_handler_record.h"
#include "verd_geometry.h"
#include "verd_pointer_tracker.h"
#include "verd_types.h"

namespace verdant {

class PageViewPort {
 public:
  PageViewPort();
  virtual ~PageViewPort();
  PageViewPort(const PageViewPort&) = delete;
  PageViewPort& operator=(const PageViewPort&) = delete;

  virtual int pageCount() const = 0;
  /// The page at the top of the view.
  virtual int currentPageNumber() const = 0;
  /// The page under a device point, or -1.
  virtual int PageAtDevice(double x, double y) const = 0;
  /// Page space of `page` (default user space) to device pixels and back.
  virtual std::array<double, 2> PageToDevicePoint(int page, double x, double y) const = 0;
  virtual std::array<double, 2> DeviceToPagePoint(int page, double x, double y) const = 0;

  /// The viewer document shown, and its document-model document.
  virtual VXDoc viewerDoc() const = 0;
  virtual PDDoc modelDoc() const = 0;
  /// Device pixels per page point, and physical pixels per device pixel.
  virtual double pixelsPerPoint() const = 0;
  virtual double deviceScale() const = 0;
  /// Zooms to that many device pixels per page point (within the view's
  /// limits), keeping the middle of the view in place.
  virtual void ZoomTo(double pixelsPerPoint) = 0;
  /// The visible part of the view; its top left is the device origin.
  virtual DeviceRect aperture() const = 0;
  /// Asks for a repaint of a rectangle, or of everything (null).
  virtual void Invalidate(const DeviceRect* rect) = 0;
  /// Many changes follow: the view does not repaint until the matching End,
  /// which repaints it whole. Operations nest.
  void BeginOperation();
  /// Ends an operation; kErrBadParameter without one open.
  void EndOperation();
  virtual void ShowPage(int page) = 0;
  /// Scrolls so that a device point comes to the top left.
  virtual void ScrollDeviceTo(double x, double y) = 0;
  /// A drag began (0), ended (1) or reached a rectangle (2).
  virtual void DragPhase(int phase, const DeviceRect* rect) = 0;
  /// The port of the paint pass under way, else the overlay's (cleared).
  virtual VerdDrawPort AcquirePort() = 0;
  virtual void ReleasePort(VerdDrawPort port) = 0;
  virtual void ClearOverlay() = 0;
  /// The topmost shown annotation under a device point, or null.
  virtual PDAnnot AnnotAt(double x, double y) = 0;

  /// Hands the view's pointer events to a plug-in's tracker until its
  /// OnPointer answers false (VerdView.TrackPointer); a tracker held
  /// before is dropped, its Dropped called.
  virtual void TrackPointer(VerdPointerTracker* tracker) = 0;
  /// Takes the tracker back without calling it; false when this view does
  /// not hold it.
  virtual bool EndPointerTracking(VerdPointerTracker* tracker) = 0;
  /// The host's own follower of the pointer after a press (the text
  /// selection): told of each event at a device point before the tracker,
  /// until it answers false. A new one replaces the one before.
  using PointerFollower = std::function<bool(VerdPointerKind kind, double x, double y)>;
  virtual void FollowPointer(PointerFollower follower) = 0;
  /// Takes a tracker back from whichever view holds it.
  static void EndTrackingAnywhere(VerdPointerTracker* tracker);

  /// Where the page menu was last asked for (a device point), kept for
  /// VerdView.LastClickPoint.
  void set_lastMenuPoint(double x, double y) {
    lastMenuPoint_ = {x, y};
    hasMenuPoint_ = true;
  }
  bool lastMenuPoint(double& x, double& y) const {
    x = lastMenuPoint_[0];
    y = lastMenuPoint_[1];
    return hasMenuPoint_;
  }

  VXPageView handle() { return reinterpret_cast<VXPageView>(this); }
  /// The live view of a handle; kErrBadParameter, saying `what`, for a null
  /// or stale one.
  static PageViewPort& FromHandle(VXPageView handle, const char* what);

 protected:
  /// Repaints are held while an operation is open, and released after.
  virtual void HoldRepaints(bool held) = 0;

 private:
  int operations_ = 0;
  std::array<double, 2> lastMenuPoint_{};
  bool hasMenuPoint_ = false;
};

}  // namespace verdant
