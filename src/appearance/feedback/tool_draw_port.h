#pragma once
// Feedback of the comment tools while they drag and while a handler shows
// a comment: lines after the pointer, frames around comments, areas to draw
// again. An annotation driver (another plug-in that draws its own views)
// takes the drawing when it offers a port; otherwise it goes to the host
// page view's port, whose overlay shows it until the next feedback.

#include <cstdint>

#include "core/agg/color_value.h"
#include "verd_annot_handler_record.h"
#include "verd_geometry.h"
#include "verd_types.h"

namespace vidadi {

/// A drawing port held for one drawing operation, given back when it goes.
class ToolDrawPort {
 public:
  /// The driver named by `driver`, else the one the object's ExData names;
  /// without a driver port, the page view's.
  ToolDrawPort(SXAtom driver, ZilObj object, VXPageView pageView);
  ~ToolDrawPort() { Release(); }
  ToolDrawPort(const ToolDrawPort&) = delete;
  ToolDrawPort& operator=(const ToolDrawPort&) = delete;

  /// Gives the port back to whoever gave it; clears the members.
  void Release();

  SXAtom driver() const { return driver_; }
  VXPageView pageView() const { return pageView_; }
  /// The port, or null when none could be taken.
  VerdDrawPort port() const { return port_; }

 private:
  SXAtom driver_ = kNullAtom;
  VXPageView pageView_ = nullptr;
  VerdDrawPort port_ = nullptr;
};

/// The driver for an atom, else for the object's ExData; kNullAtom for none.
SXAtom FeedbackDriver(SXAtom driver, ZilObj object);

/// Mode 1 draws the line contrasting with what lies under it; any other
/// mode in `colour` at `width`. Points in device pixels of the view.
void DrawToolLine(SXAtom driver, ZilObj object, VXPageView pageView, double x0, double y0,
                  double x1, double y1, double width, const ColorValue& colour, int mode);
/// A white line of `width`; nothing without a port.
void DrawPortLine(SXAtom driver, ZilObj object, VXPageView pageView, double x0, double y0,
                  double x1, double y1, double width);
/// A black frame in a pen mode (the handlers pass 2, dotted); nothing
/// without a port.
void FrameToolRect(SXAtom driver, ZilObj object, VXPageView pageView, const DeviceRect& rect,
                   int mode);
/// The driver redraws the rectangle when it can, else the page view does.
void InvalidateToolRect(SXAtom driver, ZilObj object, VXPageView pageView, const DeviceRect& rect);

/// True for "0" to "9".
constexpr bool IsDigitChar(std::uint32_t code) { return code >= 0x30 && code <= 0x39; }

}  // namespace vidadi
