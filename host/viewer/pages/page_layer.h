#pragma once
// What a page view shows over its pages besides its tool's feedback, and
// what hears the presses, hovering, keys and context clicks that land on
// it: the comments. The page view knows it only as this; whoever makes the
// page view gives it its layer (the window does). Main thread only.

#include <cstdint>

#include "host/viewer/tools/view_tool.h"
#include "verd_types.h"

namespace verdant {

class DrawPort;

class PageLayer {
 public:
  /// What a press met.
  enum class Press {
    kNothing,   // nothing of the layer lies there: the press is on the bare page
    kDeclined,  // something lies there, and it did not take the press
    kTaken,
  };

  virtual ~PageLayer() = default;

  /// Draws what lies over `page` into the port of a paint pass.
  virtual void Paint(DrawPort& port, int page) = 0;
  /// The topmost item at a device point of `page`, the selected ones
  /// first; null where there is none. Failures raise.
  virtual PDAnnot ItemAt(int page, double x, double y) = 0;
  /// A press of the left (`right` false) or right button with `clicks` of
  /// Qt's clicks (1 or 2). A failure is shown and counts as declined or,
  /// while looking for what lies there, as nothing.
  virtual Press Click(const ToolPointer& pointer, bool right, int clicks) = 0;
  /// The pointer moved over the pages with no button held; `toolSetCursor`
  /// when the tool chose the cursor already.
  virtual void Hover(const ToolPointer& pointer, bool toolSetCursor) = 0;
  /// A key for a selected item (the first of the selection): its code and
  /// the host's modifier bits; true when it was taken.
  virtual bool Key(PDAnnot item, std::uint16_t code, std::int16_t modifiers) = 0;
  /// A context click; false when nothing of the layer lies there (the page
  /// view then shows its own menu).
  virtual bool ContextMenu(const ToolPointer& pointer) = 0;
};

}  // namespace verdant
