#pragma once
// Dialogs built from layout text (verd_script_dialog_suite.h) on Qt's own
// widgets and box layouts.
//
// Views and clusters (a cluster has a frame and a title) lay out their
// children in a column, or in a row for align_row and align_distribute;
// align_left, align_center, align_right and align_fill place the children
// across the column, and each element's own alignment overrides that.
// Widths and heights are the least an item gets, in units that grow with
// the dialog's font (one unit is a pixel at a 16-pixel line), so nothing is
// cut off at any font size; texts take their own width when it is more.
// Static texts that open the rows of one column get one width, so their
// fields line up. A dialog larger than the screen scrolls.

#include <memory>

#include "host/widgets/scriptlayout/layout_text.h"
#include "host/widgets/toolkit_dialog.h"

namespace verdant::widgets::layout {

/// The most units a width, height or margin may have; more is brought down.
inline constexpr double kMaxUnits = 4000;

/// A hidden dialog of the layout. Raises kErrGeneral naming an element
/// whose head this host does not know.
std::unique_ptr<ToolkitDialog> BuildLayoutDialog(const Element& layout, std::int32_t style,
                                                 QWidget* parent);

}  // namespace verdant::widgets::layout
