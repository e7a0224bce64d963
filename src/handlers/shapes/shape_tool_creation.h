#pragma once
// How the line, arrow, rectangle and oval tools take the mouse: the tool
// cursor over a page and a "not here" cursor off it, and a press on a page
// that starts the two-point creation there. A run that ends (made, given
// up or cancelled) hands a one-shot tool back to the tool used before.

#include <cstdint>
#include <functional>

#include "handlers/tools/two_click_creator.h"
#include "handlers/tools/vx_annot_tool.h"

namespace vidadi {

/// Whether a device point lies inside the box of the page under it: any
/// page the view shows, not only its current one.
bool IsPointOverPage(VXPageView pageView, double x, double y);
/// The same for a press, which knows its page already.
bool IsPointOverPage(const PagePointer& press);

/// Whether two page points are far enough apart to span a shape. A click
/// and a second click at the same place give none.
bool SpansShape(const DoublePoint& start, const DoublePoint& end);

/// Makes the tool's comment between two page points of the creation page,
/// as one undo step: `fill` writes the shape's own properties (from the page
/// and the points) into the record of the subtype and intent on that page. Nothing is made
/// for points too close to span a shape.
void MakeTwoPointShape(CVXAnnotTool& tool, const CreationPage& page, const DoublePoint& start,
                       const DoublePoint& end, SXAtom subtype, SXAtom intent,
                       const std::function<void(PDPage, CAgg&)>& fill);

class ShapeToolCreation {
 public:
  using Creator = CVXAnnotTool::TwoClickAnnotCreator;

  ShapeToolCreation(CVXAnnotTool& tool, PointConstraint constraint, Creator::CompleteProc complete,
                    Creator::PreviewProc preview);

  /// The tool's cursor choice; answers as CVXTool::AdjustCursor.
  bool AdjustCursor(VXPageView pageView, double x, double y);
  /// The tool's click; false for a press off every page.
  bool DoClick(const PagePointer& press);

  const Creator& creator() const { return creator_; }

 private:
  CVXAnnotTool& tool_;
  Creator creator_;
};

}  // namespace vidadi
