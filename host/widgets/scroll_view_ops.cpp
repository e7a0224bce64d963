// "VX Scroll View Suite" on HostView: a scroll area whose content is a view.
#include <QCoreApplication>
#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <string>

#include "host/runtime/core/host_errors.h"
#include "host/widgets/host_view.h"
#include "host/widgets/view_suites_served.h"

namespace verdant::widgets {

namespace {

QScrollArea& Area(VXView view, const char* what) {
  auto* area = qobject_cast<QScrollArea*>(HostView::From(view, what).widget());
  if (area == nullptr || HostView::From(view, what).kind() != ViewKind::kScroll)
    RaiseError(kErrBadParameter, std::string(what) + ": not a scroll view");
  return *area;
}

/// Where one bar must stand to show the span [start, start + length) in an
/// opening of `opening` pixels that starts at `at`: unmoved when it shows
/// already, its start first when it does not fit.
int Scrolled(int at, int opening, int start, int length) {
  if (start >= at && start + length <= at + opening) return at;
  if (length > opening || start < at) return start;
  return start + length - opening;
}

const VXScrollViewSuite kScrollSuite = {
    .size = sizeof(VXScrollViewSuite),
    .NewScrollView =
        [](VXView parent, std::int32_t code) {
          return HostView::Make(parent, ViewKind::kScroll, code, "NewScrollView").handle();
        },
    .GetVisibleRect =
        [](VXView scroll, VXViewRect* out) {
          const QScrollArea& area = Area(scroll, "GetVisibleRect");
          if (out == nullptr) RaiseError(kErrBadParameter, "GetVisibleRect: no place for it");
          const QWidget* content = area.widget();
          if (content == nullptr) {
            *out = {};
            return;
          }
          // The opening itself: the content may not have followed a resize yet.
          const QRect shown(-content->pos(), area.viewport()->size());
          *out = {shown.left(), shown.top(), shown.left() + shown.width(),
                  shown.top() + shown.height()};
        },
    .ScrollToView =
        [](VXView scroll, VXView inside) {
          QScrollArea& area = Area(scroll, "ScrollToView");
          QWidget* view = HostView::From(inside, "ScrollToView").widget();
          QWidget* content = area.widget();
          if (content == nullptr || (view != content && !content->isAncestorOf(view)))
            RaiseError(kErrBadParameter, "ScrollToView: the view is not in the scroll view");
          // Cells placed since the last pass of the event loop have no place yet.
          QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
          const QRect place(view->mapTo(content, QPoint(0, 0)), view->size());
          const QSize opening = area.viewport()->size();
          QScrollBar* across = area.horizontalScrollBar();
          QScrollBar* down = area.verticalScrollBar();
          across->setValue(Scrolled(across->value(), opening.width(), place.left(), place.width()));
          down->setValue(Scrolled(down->value(), opening.height(), place.top(), place.height()));
        },
};

}  // namespace

const VXScrollViewSuite& ScrollViewSuite() { return kScrollSuite; }

}  // namespace verdant::widgets
