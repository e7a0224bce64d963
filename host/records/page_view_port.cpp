/*
 * Keeps the set of live page views, filled by the constructor and emptied by the destructor, so
 * that a handle can be checked before use. It also counts nested operations to hold repaints.
 */
#include "host/records/page_view_port.h"

#include <set>
#include <string>

#include "host/runtime/core/host_errors.h"

namespace verdant {

namespace {

std::set<const PageViewPort*>& LiveViews() {
  static std::set<const PageViewPort*> views;
  return views;
}

}  // namespace

PageViewPort::PageViewPort() { LiveViews().insert(this); }

PageViewPort::~PageViewPort() { LiveViews().erase(this); }

PageViewPort& PageViewPort::FromHandle(VXPageView handle, const char* what) {
  auto* view = reinterpret_cast<PageViewPort*>(handle);
  // The set compares addresses only, so a stale handle is refused without being dereferenced.
  if (view == nullptr || LiveViews().count(view) == 0)
    RaiseError(kErrBadParameter, std::string(what) + ": the page view is null or closed");
  return *view;
}

void PageViewPort::EndTrackingAnywhere(VerdPointerTracker* tracker) {
  for (const PageViewPort* view : LiveViews())
    if (const_cast<PageViewPort*>(view)->EndPointerTracking(tracker)) return;
}

void PageViewPort::BeginOperation() {
  if (operations_++ == 0) HoldRepaints(true);
}

void PageViewPort::EndOperation() {
  if (operations_ == 0)
    RaiseError(kErrBadParameter, "ending a page view's operation: none is open");
  if (--operations_ == 0) {
    // The hold ends before the repaint is asked for. With Begin, Begin, End, End this runs once,
    // at the last End.
    HoldRepaints(false);
    Invalidate(nullptr);
  }
}

}  // namespace verdant
