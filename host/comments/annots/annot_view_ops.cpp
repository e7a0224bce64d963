/*
 * Carries out the operations on page views, drawing ports, the pointer, cursors and selected
 * comments. Those given a page view or port handle first turn it into its object with FromHandle,
 * passing words that say what was being done, then check their pointers and values and pass the
 * call on to PageViewPort, DrawPort, MouseState or AnnotSelection. Selections are reached through
 * the current viewer front, so they need a window; registering a handler does not. The one state
 * changed directly from here is the table in AnnotHandlers.
 */
#include "host/comments/annots/annot_view_ops.h"

#include <QColor>

#include <cmath>
#include <string>

#include "host/comments/annots/annot_handlers.h"
#include "host/comments/annots/annot_layer.h"
#include "host/comments/annots/annot_placement.h"
#include "host/document/model/model_ops.h"
#include "host/icons/host_icons.h"
#include "host/records/annot_selection.h"
#include "host/records/batch_viewer_doc.h"
#include "host/records/page_view_port.h"
#include "host/records/viewer_front.h"
#include "host/runtime/core/host_errors.h"
#include "host/viewer/pages/draw_port.h"
#include "host/viewer/pointer/host_cursors.h"
#include "host/viewer/pointer/mouse_state.h"

namespace verdant::view_ops {

namespace {

// Asked for anew on each call and not kept, since the front may be absent.
ViewerFront& Front(const char* what) {
  ViewerFront* front = CurrentViewerFront();
  if (front == nullptr) RaiseError(kErrGeneral, std::string(what) + ": there is no window");
  return *front;
}

// Two failures are told apart: no window raises kErrGeneral from Front, a document the front has
// no selection for raises kErrBadParameter.
AnnotSelection& SelectionOf(VXDoc doc, const char* what) {
  AnnotSelection* selection = Front(what).SelectionOf(doc);
  if (selection == nullptr)
    RaiseError(kErrBadParameter, std::string(what) + ": the viewer document is null or closed");
  return *selection;
}

// Serves inputs and places for results alike. The two texts make up the message, as in "filling a
// rectangle: no rectangle".
void Need(const void* pointer, const char* what, const char* thing) {
  if (pointer == nullptr) RaiseError(kErrBadParameter, std::string(what) + ": no " + thing);
}

QColor Colour(double red, double green, double blue, double opacity, const char* what) {
  // The test is negated so that NaN, for which both comparisons are false, is refused as well. The
  // ends 0 and 1 are allowed.
  for (const double part : {red, green, blue, opacity})
    if (!(part >= 0 && part <= 1))
      RaiseError(kErrBadParameter, std::string(what) + ": color parts run from 0 to 1");
  return QColor::fromRgbF(static_cast<float>(red), static_cast<float>(green),
                          static_cast<float>(blue), static_cast<float>(opacity));
}

QRectF RectF(const DeviceRect& rect) {
  // Edges given the wrong way round are swapped: left 30 and right 10 become 10 to 30.
  return QRectF(QPointF(rect.left, rect.top), QPointF(rect.right, rect.bottom)).normalized();
}

// Turns the -1 of PageOfAnnot into an error, so callers go on with a real page index. The null
// check has to come before the annotation's dictionary is looked up.
int PageOnView(PageViewPort& view, PDAnnot annot, const char* what) {
  Need(annot, what, "annotation");
  const int page = PageOfAnnot(view.modelDoc(), annot);
  if (page < 0) RaiseError(kErrBadParameter, std::string(what) + ": the annotation is on no page");
  return page;
}

}  // namespace

PDPage PageOfPageView(VXPageView pageView) {
  PageViewPort& view = PageViewPort::FromHandle(pageView, "asking a page view's page");
  return pdmodel::AcquirePage(view.modelDoc(), view.currentPageNumber());
}

void BeginPageViewOperation(VXPageView pageView) {
  PageViewPort::FromHandle(pageView, "beginning a page view's operation").BeginOperation();
}

void EndPageViewOperation(VXPageView pageView) {
  PageViewPort::FromHandle(pageView, "ending a page view's operation").EndOperation();
}

void RegisterAnnotHandler(VerdAnnotHandlerRecord* record) {
  AnnotHandlers::Register(record);
  // A new handler can change how comments on any open page look. Having no front is no error here,
  // so a handler can be registered before there is a window. When Register raises, nothing is
  // repainted.
  if (ViewerFront* front = CurrentViewerFront()) front->RepaintAll();
}

void UnregisterAnnotHandler(VerdAnnotHandlerRecord* record) {
  // Withdrawn before the repaint is asked for, so that the drawing that follows no longer finds
  // the record.
  AnnotHandlers::Unregister(record);
  if (ViewerFront* front = CurrentViewerFront()) front->RepaintAll();
}

VerdAnnotHandlerRecord* AnnotHandlerOfType(SXAtom subtype) {
  return AnnotHandlers::OfType(subtype);
}

// The rectangle is required, the matrix optional; a matrix needs room for six doubles. The
// rectangle comes from /Rect and the flags alone: a handler's GetViewBBox is not asked, unlike in
// ViewRectOf.
void AnnotDeviceRect(VXPageView pageView, PDAnnot annot, DeviceRect* outRect, double* outMatrix) {
  constexpr const char* kWhat = "finding a comment's device rectangle";
  PageViewPort& view = PageViewPort::FromHandle(pageView, kWhat);
  Need(outRect, kWhat, "place for the rectangle");
  const int page = PageOnView(view, annot, kWhat);
  const QPDFObjectHandle dict = AnnotDict(annot, kWhat);
  const AnnotPlacement placement = PlaceAnnot(view, page, dict);
  *outRect = placement.rounded;
  if (outMatrix == nullptr) return;
  // With a normal appearance the matrix starts from the form's own space, without one from page
  // space.
  const std::optional<QPDFObjectHandle> form = NormalAppearance(dict);
  const QTransform m = form ? AppearanceMatrix(placement, dict, *form) : placement.pageToDevice;
  // The same order that PortDrawForm reads, so the result can be handed to it unchanged.
  const double values[] = {m.m11(), m.m12(), m.m21(), m.m22(), m.dx(), m.dy()};
  std::copy(std::begin(values), std::end(values), outMatrix);
}

void PageViewAperture(VXPageView pageView, DeviceRect* outRect) {
  constexpr const char* kWhat = "asking a page view's visible part";
  PageViewPort& view = PageViewPort::FromHandle(pageView, kWhat);
  Need(outRect, kWhat, "place for the rectangle");
  *outRect = view.aperture();
}

bool LastClickPoint(VXPageView pageView, double* outX, double* outY) {
  constexpr const char* kWhat = "asking where the page menu was asked for";
  const PageViewPort& view = PageViewPort::FromHandle(pageView, kWhat);
  // Both places are checked before the call below binds references to them.
  Need(outX, kWhat, "place for x");
  Need(outY, kWhat, "place for y");
  return view.lastMenuPoint(*outX, *outY);
}

// In device pixels per point, the unit SetPageViewZoom takes, so a value read here can be set
// again later.
double GetZoom(VXPageView pageView) {
  return PageViewPort::FromHandle(pageView, "asking a page view's zoom").pixelsPerPoint();
}

void SetPageViewZoom(VXPageView pageView, double pixelsPerPoint) {
  // Written as a negation so that NaN is refused too. This runs before the handle is looked up, so
  // a bad zoom is reported first.
  if (!(pixelsPerPoint > 0))
    RaiseError(kErrBadParameter, "zooming a page view: the zoom must be above 0");
  PageViewPort::FromHandle(pageView, "zooming a page view").ZoomTo(pixelsPerPoint);
}

double GetDeviceScale(VXPageView pageView) {
  return PageViewPort::FromHandle(pageView, "asking a page view's pixel density").deviceScale();
}

// The rectangle is passed on as it comes, null included, where the port operations that take one
// to draw in insist on it.
void InvalidatePageViewRect(VXPageView pageView, const DeviceRect* rect) {
  PageViewPort::FromHandle(pageView, "redrawing part of a page view").Invalidate(rect);
}

void GoToPage(VXPageView pageView, std::int32_t page) {
  PageViewPort& view = PageViewPort::FromHandle(pageView, "turning a page view to a page");
  // Pages count from 0: a document of 3 pages takes 0 to 2, and 3 raises.
  if (page < 0 || page >= view.pageCount())
    RaiseError(kErrBadParameter, "turning a page view to page " + std::to_string(page) +
                                     ": the document has " + std::to_string(view.pageCount()) +
                                     " pages");
  view.ShowPage(page);
}

void ScrollPageViewTo(VXPageView pageView, std::int32_t x, std::int32_t y) {
  PageViewPort::FromHandle(pageView, "scrolling a page view").ScrollDeviceTo(x, y);
}

PDAnnot AnnotAtDevicePoint(VXPageView pageView, double x, double y) {
  return PageViewPort::FromHandle(pageView, "finding the comment at a point").AnnotAt(x, y);
}

void PageViewDragPhase(VXPageView pageView, std::int32_t phase, const DeviceRect* rect) {
  constexpr const char* kWhat = "telling a page view of a drag";
  PageViewPort& view = PageViewPort::FromHandle(pageView, kWhat);
  if (phase < 0 || phase > 2)
    RaiseError(kErrBadParameter,
               std::string(kWhat) + ": phase " + std::to_string(phase) + " is none of 0, 1, 2");
  // Only phase 2 must bring a rectangle; phases 0 and 1 may leave it null, and it is passed on
  // either way.
  if (phase == 2) Need(rect, kWhat, "rectangle");
  view.DragPhase(phase, rect);
}

// The handle given out is what the Port operations below take. ReleasePagePort is the counterpart
// and hands the port to the view named in that call.
VerdDrawPort AcquirePagePort(VXPageView pageView) {
  return PageViewPort::FromHandle(pageView, "taking a page view's drawing port").AcquirePort();
}

void ReleasePagePort(VXPageView pageView, VerdDrawPort port) {
  PageViewPort::FromHandle(pageView, "giving back a drawing port").ReleasePort(port);
}

void ClearOverlay(VXPageView pageView) {
  PageViewPort::FromHandle(pageView, "clearing a page view's feedback").ClearOverlay();
}

void PortSetPen(VerdDrawPort port, double red, double green, double blue, double width,
                std::int32_t mode) {
  constexpr const char* kWhat = "setting a drawing port's pen";
  DrawPort& drawing = DrawPort::FromHandle(port, kWhat);
  // Zero is allowed. NaN fails the first test and infinity the second.
  if (!(width >= 0) || !std::isfinite(width))
    RaiseError(kErrBadParameter, std::string(kWhat) + ": the width is negative or not a number");
  // A pen is always opaque. The colour is checked while the arguments are worked out, so a bad one
  // raises before the pen changes.
  drawing.SetPen(Colour(red, green, blue, 1, kWhat), width, mode);
}

void PortDrawLine(VerdDrawPort port, double x0, double y0, double x1, double y1) {
  DrawPort::FromHandle(port, "drawing a line").Line(QPointF(x0, y0), QPointF(x1, y1));
}

void PortFrameRect(VerdDrawPort port, const DeviceRect* rect) {
  DrawPort& drawing = DrawPort::FromHandle(port, "framing a rectangle");
  Need(rect, "framing a rectangle", "rectangle");
  drawing.Frame(RectF(*rect));
}

void PortFillRect(VerdDrawPort port, const DeviceRect* rect, double red, double green, double blue,
                  double opacity) {
  constexpr const char* kWhat = "filling a rectangle";
  DrawPort& drawing = DrawPort::FromHandle(port, kWhat);
  Need(rect, kWhat, "rectangle");
  // Opacity goes through the same 0 to 1 check as the colour parts and becomes the colour's alpha.
  drawing.Fill(RectF(*rect), Colour(red, green, blue, opacity, kWhat));
}

void PortDrawForm(VerdDrawPort port, ZilObj form, const double* matrix, const DeviceRect* clip) {
  constexpr const char* kWhat = "drawing a form";
  DrawPort& drawing = DrawPort::FromHandle(port, kWhat);
  Need(matrix, kWhat, "matrix");
  const QTransform toDevice(matrix[0], matrix[1], matrix[2], matrix[3], matrix[4], matrix[5]);
  // A matrix that flattens the plane is refused: 2 0 0 0 5 5 has the determinant 2 * 0 - 0 * 0 =
  // 0.
  if (!toDevice.isInvertible())
    RaiseError(kErrBadParameter, std::string(kWhat) + ": the matrix cannot be inverted");
  // Lives until the call below returns, which is as long as its address is used. Passing null
  // keeps "no clip" apart from a clip that is empty.
  const QRectF clipRect = clip != nullptr ? RectF(*clip) : QRectF();
  drawing.Form(form, toDevice, clip != nullptr ? &clipRect : nullptr);
}

void PortDrawText(VerdDrawPort port, double x, double y, const char* text, double size) {
  constexpr const char* kWhat = "drawing text";
  DrawPort& drawing = DrawPort::FromHandle(port, kWhat);
  Need(text, kWhat, "text");
  // Unlike a pen's width, a text size of 0 is refused, and so are NaN and infinity.
  if (!(size > 0) || !std::isfinite(size))
    RaiseError(kErrBadParameter, std::string(kWhat) + ": the size is not a positive number");
  drawing.Text(QPointF(x, y), QString::fromUtf8(text), size);
}

void MeasurePortText(const char* text, double size, double* outWidth, double* outHeight) {
  constexpr const char* kWhat = "measuring text";
  Need(text, kWhat, "text");
  Need(outWidth, kWhat, "width");
  Need(outHeight, kWhat, "height");
  // Needs no port, so text can be measured before there is one to draw in. A size that is not
  // above 0 is measured as 1 instead of raising, as PortDrawText does.
  const QSizeF measured = DrawPort::MeasureText(QString::fromUtf8(text), size > 0 ? size : 1);
  *outWidth = measured.width();
  *outHeight = measured.height();
}

void PortDrawIcon(VerdDrawPort port, VerdIcon icon, const DeviceRect* rect) {
  constexpr const char* kWhat = "drawing an icon";
  DrawPort& drawing = DrawPort::FromHandle(port, kWhat);
  Need(rect, kWhat, "rectangle");
  const QImage& image = HostIconImage(icon, kWhat);
  const QRectF area = RectF(*rect);
  // Centred at its own size, shrunk only when it does not fit.
  QSizeF size = image.deviceIndependentSize();
  // A 24 by 24 icon in an area of 16 by 20 shrinks to 16 by 16, keeping its shape; in 40 by 40 it
  // stays as it is. The size is the device-independent one, so 48 pixels at a ratio of 2 count as
  // 24.
  if (size.width() > area.width() || size.height() > area.height())
    size.scale(area.size(), Qt::KeepAspectRatio);
  // An icon of 24 in an area from 0 to 40 starts at 20 - 12 = 8 and ends at 32.
  const QRectF target(area.center() - QPointF(size.width() / 2, size.height() / 2), size);
  drawing.Image(image, target);
}

// Pointer and key state is held once for the whole host, so this and the similar questions below
// take no page view.
bool IsMouseStillDown() { return MouseState::down(); }

std::uint64_t LastPointerEventTime() { return MouseState::timeMs(); }

void GetMousePosition(VXPageView pageView, double* outX, double* outY) {
  constexpr const char* kWhat = "asking where the mouse is";
  // Called for the handle alone; the position comes from the shared mouse state and does not
  // depend on the view.
  PageViewPort::FromHandle(pageView, kWhat);
  Need(outX, kWhat, "place for the point");
  Need(outY, kWhat, "place for the point");
  const QPointF at = MouseState::position();
  *outX = at.x();
  *outY = at.y();
}

std::int16_t ModifierKeys() { return MouseState::modifiers(); }

bool CheckCancelKey() { return MouseState::cancelled(); }

bool TakeContextClick(VXPageView pageView, double* outX, double* outY) {
  constexpr const char* kWhat = "asking for a context click";
  PageViewPort::FromHandle(pageView, kWhat);
  // Both places are checked before the press is taken, so a call without them fails without
  // reaching for it.
  Need(outX, kWhat, "place for the point");
  Need(outY, kWhat, "place for the point");
  QPointF at;
  // On false the caller's x and y are left as they were.
  if (!MouseState::TakeContextPress(pageView, at)) return false;
  *outX = at.x();
  *outY = at.y();
  return true;
}

void TrackPointer(VXPageView pageView, VerdPointerTracker* tracker) {
  PageViewPort::FromHandle(pageView, "following the pointer").TrackPointer(tracker);
}

// Takes the tracker alone, so the caller need not know which page view it was following.
void EndPointerTracking(VerdPointerTracker* tracker) { PageViewPort::EndTrackingAnywhere(tracker); }

VerdCursor GetCursor(std::int32_t id) { return HostCursor(id); }

void SetCursor(VerdCursor cursor) { ShowHostCursor(cursor); }

VerdCursor GetCurrentCursor() { return CurrentHostCursor(); }

void ClearAnnotSelection(VXDoc doc) { SelectionOf(doc, "clearing the selection").Clear(); }

void AddAnnotToSelection(VXPageView pageView, PDAnnot annot) {
  constexpr const char* kWhat = "selecting a comment";
  PageViewPort& view = PageViewPort::FromHandle(pageView, kWhat);
  // The selection records the page along with the comment, so a comment that is on no page cannot
  // be added.
  const int page = PageOnView(view, annot, kWhat);
  SelectionOf(view.viewerDoc(), kWhat).Add(page, annot);
}

void RemoveAnnotFromSelection(VXPageView pageView, PDAnnot annot) {
  constexpr const char* kWhat = "deselecting a comment";
  PageViewPort& view = PageViewPort::FromHandle(pageView, kWhat);
  // No page is looked up, so a comment already gone from its page's list can still be taken out of
  // the selection.
  SelectionOf(view.viewerDoc(), kWhat).Remove(annot);
}

bool IsAnnotInSelection(VXPageView pageView, PDAnnot annot) {
  constexpr const char* kWhat = "asking whether a comment is selected";
  PageViewPort& view = PageViewPort::FromHandle(pageView, kWhat);
  // As with removing, the annotation is passed on without a check or a page lookup.
  return SelectionOf(view.viewerDoc(), kWhat).Contains(annot);
}

// Without a window, or for a closed document, this raises; it does not answer 0.
std::int32_t AnnotSelectionCount(VXDoc doc) {
  return SelectionOf(doc, "counting the selected comments").count();
}

PDAnnot AnnotSelectionAt(VXDoc doc, std::int32_t index) {
  // The index goes on as given; no range is checked at this level.
  return SelectionOf(doc, "asking for a selected comment").at(index);
}

}  // namespace verdant::view_ops
