#pragma once
// Drawing handle groups over the pages of a page view: each group's
// outline, text quadrilaterals and enabled handles.

#include "verd_types.h"

namespace verdant {

class PageCanvas;

/// Has the canvas draw the handle groups of a document over its pages, and
/// repaint when they change.
void ShowHandleGroupsIn(PageCanvas& canvas, PDDoc doc);

}  // namespace verdant
