#pragma once
// Where an annotation is in a page view, and the small page-view services
// the handlers share: the driver's say over rectangles and cursors, bringing
// an annotation into view, and the focus frame.

#include <cstdint>

#include "verd_annot_handler_record.h"
#include "verd_geometry.h"

namespace vidadi {

class CPDAnnot;

/// The plug-in's object of an annotation, made when missing; null for one
/// the model does not handle. Annotations of every page a view shows are
/// asked about, so the page is the annotation's own, not the view's.
CPDAnnot* WrappedAnnot(PDAnnot annot);

/// The host's device rectangle of the annotation (its flags applied).
DeviceRect HostAnnotDeviceRect(VXPageView pageView, PDAnnot annot);
/// The rectangle a driver of the annotation's extended data gives; false
/// when no driver gives one.
bool DriverDeviceRect(PDAnnot annot, DeviceRect& out);
/// Lets the driver of `key` (kNullAtom: of the annotation's extended data)
/// set its own cursor; otherwise shows `cursor`.
void SetAnnotCursor(SXAtom key, PDAnnot annot, std::uintptr_t cursorArg, VerdCursor cursor);
/// Scrolls the page view so the whole annotation is visible, when it is not.
void RevealAnnot(VXPageView pageView, PDAnnot annot);
/// A dotted frame on the page view's overlay.
void DrawFocusFrame(VXPageView pageView, const DeviceRect& rect);

/// The page view's drawing port for a scope; null when it cannot draw.
class StPagePort {
 public:
  explicit StPagePort(VXPageView pageView);
  ~StPagePort();
  StPagePort(const StPagePort&) = delete;
  StPagePort& operator=(const StPagePort&) = delete;

  VerdDrawPort get() const { return port_; }

 private:
  VXPageView pageView_;
  VerdDrawPort port_;
};

}  // namespace vidadi
