#pragma once
// Bringing annotations and their pop-ups into the visible part of a page
// view, and where an annotation lies in device pixels.

#include <optional>

#include "verd_geometry.h"
#include "verd_types.h"

namespace vidadi {

class CPDAnnot;

/// Where to scroll so that an annotation outside the aperture comes into
/// view: centred across when it fits, else 10 pixels from its left; down
/// likewise, unless it already overlaps the aperture (then the view keeps
/// its height). None when it lies wholly inside.
std::optional<DevicePoint> ScrollTargetFor(const DeviceRect& aperture, const DeviceRect& annot);

/// How far a rectangle must move, the least, to come inside the aperture on
/// each axis where it sticks out.
DevicePoint ShiftIntoAperture(const DeviceRect& aperture, const DeviceRect& rect);

/// Shows the annotation's page (a negative index: the page its "P" names)
/// and scrolls it into view. Host errors propagate.
void ScrollPageViewToAnnot(VXPageView pageView, std::int32_t pageIndex, PDAnnot annot);
/// The same, with the annotation first made the only one selected when
/// `select` is set.
void RevealAnnotInPageView(VXPageView pageView, CPDAnnot& annot, bool select);
/// Moves the annotation's pop-up (made when missing) the least that brings
/// it inside the visible part of the document's page view.
void MovePopupIntoView(VXDoc doc, CPDAnnot& annot);

/// The annotation's device rectangle; with `outMatrix`, also the matrix of
/// its normal appearance, and false when the host cannot give it.
bool GetAnnotDeviceRect(VXPageView pageView, PDAnnot annot, DeviceRect& out,
                        double* outMatrix = nullptr);
/// Whether a device point lies on the page view's current page.
bool IsPointInsidePage(VXPageView pageView, double x, double y);

}  // namespace vidadi
