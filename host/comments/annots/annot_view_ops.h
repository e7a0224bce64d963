/*
 * Declares free functions over handles: a caller holds a page view, a port, a tracker or a cursor
 * and passes it back on each call. Answers of more than one value come back through out pointers.
 * Drawing runs through a port that AcquirePagePort hands out and ReleasePagePort takes back, with
 * the Port calls in between.
 */
#pragma once
// The viewer's page-view, annotation-handler, drawing, mouse, cursor and
// annotation-selection operations of the "VerdView" table.

#include <cstdint>

#include "host/records/view_ops.h"
#include "verd_view_table.h"

namespace verdant::view_ops {

PDPage PageOfPageView(VXPageView pageView);
void BeginPageViewOperation(VXPageView pageView);
void EndPageViewOperation(VXPageView pageView);

void RegisterAnnotHandler(VerdAnnotHandlerRecord* record);
void UnregisterAnnotHandler(VerdAnnotHandlerRecord* record);
VerdAnnotHandlerRecord* AnnotHandlerOfType(SXAtom subtype);

void AnnotDeviceRect(VXPageView pageView, PDAnnot annot, DeviceRect* outRect, double* outMatrix);
void PageViewAperture(VXPageView pageView, DeviceRect* outRect);
/// VerdView.LastClickPoint.
bool LastClickPoint(VXPageView pageView, double* outX, double* outY);
double GetZoom(VXPageView pageView);
void SetPageViewZoom(VXPageView pageView, double pixelsPerPoint);
double GetDeviceScale(VXPageView pageView);
void InvalidatePageViewRect(VXPageView pageView, const DeviceRect* rect);
void GoToPage(VXPageView pageView, std::int32_t page);
void ScrollPageViewTo(VXPageView pageView, std::int32_t x, std::int32_t y);
PDAnnot AnnotAtDevicePoint(VXPageView pageView, double x, double y);
void PageViewDragPhase(VXPageView pageView, std::int32_t phase, const DeviceRect* rect);
// The port goes to the Port calls below and then back through ReleasePagePort, together with the
// same page view.
VerdDrawPort AcquirePagePort(VXPageView pageView);
void ReleasePagePort(VXPageView pageView, VerdDrawPort port);
void ClearOverlay(VXPageView pageView);
void PortSetPen(VerdDrawPort port, double red, double green, double blue, double width,
                std::int32_t mode);
void PortDrawLine(VerdDrawPort port, double x0, double y0, double x1, double y1);
void PortFrameRect(VerdDrawPort port, const DeviceRect* rect);
// Color and opacity come with the call, whereas PortDrawLine and PortFrameRect have no color of
// their own and PortSetPen is where a pen's color and width are given.
void PortFillRect(VerdDrawPort port, const DeviceRect* rect, double red, double green, double blue,
                  double opacity);
void PortDrawForm(VerdDrawPort port, ZilObj form, const double* matrix, const DeviceRect* clip);
void PortDrawIcon(VerdDrawPort port, VerdIcon icon, const DeviceRect* rect);
void PortDrawText(VerdDrawPort port, double x, double y, const char* text, double size);
// Takes no port, so text can be measured before one is acquired.
void MeasurePortText(const char* text, double size, double* outWidth, double* outHeight);

// Answered from the state the last mouse event left, so a loop that polls it without letting
// events run keeps getting the same answer.
bool IsMouseStillDown();
std::uint64_t LastPointerEventTime();
void GetMousePosition(VXPageView pageView, double* outX, double* outY);
std::int16_t ModifierKeys();
bool CheckCancelKey();
bool TakeContextClick(VXPageView pageView, double* outX, double* outY);
void TrackPointer(VXPageView pageView, VerdPointerTracker* tracker);
void EndPointerTracking(VerdPointerTracker* tracker);

VerdCursor GetCursor(std::int32_t id);
void SetCursor(VerdCursor cursor);
VerdCursor GetCurrentCursor();

// Clearing, counting and indexing go by document, while adding, removing and testing go by page
// view and annotation.
void ClearAnnotSelection(VXDoc doc);
void AddAnnotToSelection(VXPageView pageView, PDAnnot annot);
void RemoveAnnotFromSelection(VXPageView pageView, PDAnnot annot);
bool IsAnnotInSelection(VXPageView pageView, PDAnnot annot);
std::int32_t AnnotSelectionCount(VXDoc doc);
PDAnnot AnnotSelectionAt(VXDoc doc, std::int32_t index);

}  // namespace verdant::view_ops
