// "VX Base View Suite", "VX Container View Suite", "VX Control View Suite"
// and "VX Window Suite" on HostView and ViewWindow.
#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QToolButton>

#include <string>

#include "host/icons/host_icons.h"
#include "host/records/viewer_front.h"
#include "host/runtime/alerts/alert_ops.h"
#include "host/runtime/core/host_errors.h"
#include "host/widgets/host_view.h"
#include "host/widgets/view_suites_served.h"
#include "host/widgets/view_window.h"
#include "host/widgets/window_system.h"

namespace verdant::widgets {

namespace {

// Turns a plug-in's handle into its view. `what` is the name of the suite call, passed along so
// that an error can say which call was given the bad handle.
HostView& V(VXView view, const char* what) { return HostView::From(view, what); }

// The view's widget as a given Qt class. qobject_cast accepts subclasses too, so
// W<QAbstractButton> takes push buttons and tool buttons alike, while W<QToolButton> raises
// kErrBadParameter for a push button.
template <typename Widget>
Widget& W(VXView view, const char* what) {
  auto* widget = qobject_cast<Widget*>(V(view, what).widget());
  if (widget == nullptr)
    RaiseError(kErrBadParameter, std::string(what) + ": not that kind of view");
  return *widget;
}

// The view itself is tried first, so it wins over a descendant with the same code. findChildren
// goes down through all levels, and widgets that carry no HostView are passed over.
HostView* FindByCode(HostView& view, std::int32_t code) {
  if (view.code() == code) return &view;
  for (QWidget* child : view.widget()->findChildren<QWidget*>())
    if (HostView* found = HostView::Of(child); found != nullptr && found->code() == code)
      return found;
  return nullptr;
}

// Null counts as empty text, so passing a null label or tool tip clears the one shown.
QString Utf8(const char* text) { return QString::fromUtf8(text == nullptr ? "" : text); }

// IsVisible asks for the view's own hidden flag, so a view shown inside a window that is not open
// yet counts as visible. IsEnabled, by contrast, includes the parents: a view in a disabled
// container answers false. Invalidate schedules a repaint through update() and does not paint at
// once. Destroy deletes the widget, and Qt deletes its child widgets with it.
const VXBaseViewSuite kBaseSuite = {
    .size = sizeof(VXBaseViewSuite),
    .Invalidate = [](VXView view) { V(view, "Invalidate").widget()->update(); },
    .SetVisible = [](VXView view,
                     bool visible) { V(view, "SetVisible").widget()->setVisible(visible); },
    .IsVisible = [](VXView view) { return !V(view, "IsVisible").widget()->isHidden(); },
    .SetEnabled = [](VXView view,
                     bool enabled) { V(view, "SetEnabled").widget()->setEnabled(enabled); },
    .IsEnabled = [](VXView view) { return V(view, "IsEnabled").widget()->isEnabled(); },
    .GetFrame =
        [](VXView view, VXViewRect* out) {
          // The frame is relative to the parent widget. Right and bottom are computed from the
          // size because QRect::right() is one less than left plus width: a view at 10 that is 80
          // wide gives 90 here, where QRect::right() would give 89.
          const QRect frame = V(view, "GetFrame").widget()->geometry();
          if (out == nullptr) RaiseError(kErrBadParameter, "GetFrame: no place for the frame");
          *out = {frame.left(), frame.top(), frame.left() + frame.width(),
                  frame.top() + frame.height()};
        },
    .SetFrame =
        [](VXView view, const VXViewRect* frame) {
          QWidget* widget = V(view, "SetFrame").widget();
          if (frame == nullptr) RaiseError(kErrBadParameter, "SetFrame: no frame");
          // The reverse of GetFrame: left 10 and right 90 give a width of 80, so a frame that was
          // read can be written back unchanged. Qt keeps the size within the widget's minimum and
          // maximum, and a layout that manages the view may move it again.
          widget->setGeometry(frame->left, frame->top, frame->right - frame->left,
                              frame->bottom - frame->top);
        },
    .Destroy = [](VXView view) { delete V(view, "Destroy").widget(); },
    .AddEventProc =
        [](VXView view, std::int32_t eventClass, VXViewEventProc proc, void* data) {
          V(view, "AddEventProc").AddEventProc(eventClass, proc, data);
        },
    .RemoveEventProc =
        [](VXView view, std::int32_t eventClass, VXViewEventProc proc, void* data) {
          V(view, "RemoveEventProc").RemoveEventProc(eventClass, proc, data);
        },
    .GetCode = [](VXView view) { return V(view, "GetCode").code(); },
    .FindByCode =
        [](VXView view, std::int32_t code) {
          HostView* found = FindByCode(V(view, "FindByCode"), code);
          // No match is an ordinary answer, a null handle, and not an error.
          return found == nullptr ? VXView{} : found->handle();
        },
};

// The containers made here pass 0 where the control makers pass the caller's code, so a plug-in
// has to keep their handles to reach them again.
const VXContainerViewSuite kContainerSuite = {
    .size = sizeof(VXContainerViewSuite),
    .NewContainer =
        [](VXView parent) {
          return HostView::Make(parent, ViewKind::kRow, 0, "NewContainer").handle();
        },
    .AddChild =
        [](VXView container, VXView child) {
          V(container, "AddChild").Append(V(child, "AddChild").widget());
        },
    .SetMargins =
        [](VXView container, std::int32_t left, std::int32_t top, std::int32_t right,
           std::int32_t bottom) {
          HostView& view = V(container, "SetMargins");
          // Both tests are needed: a container may have no Qt layout, which would leave nothing to
          // set margins on, and a widget with a layout for its own use is not a container.
          if (!view.isContainer() || view.widget()->layout() == nullptr)
            RaiseError(kErrBadParameter, "SetMargins: not a container that lays out views");
          view.widget()->layout()->setContentsMargins(left, top, right, bottom);
        },
    .SetSpacing =
        [](VXView container, std::int32_t spacing) {
          HostView& view = V(container, "SetSpacing");
          if (!view.isContainer() || view.widget()->layout() == nullptr)
            RaiseError(kErrBadParameter, "SetSpacing: not a container that lays out views");
          view.widget()->layout()->setSpacing(spacing);
        },
    .NewTableContainer =
        [](VXView parent) {
          return HostView::Make(parent, ViewKind::kTable, 0, "NewTableContainer").handle();
        },
    .SetColumnCount =
        [](VXView table, std::int32_t columns) {
          V(table, "SetColumnCount").SetColumnCount(columns);
        },
    .NewFlipContainer =
        [](VXView parent) {
          return HostView::Make(parent, ViewKind::kFlip, 0, "NewFlipContainer").handle();
        },
};

// Both kinds of button keep their click procedure in the view's clickProc and clickData. Without
// one, a property button's click does nothing, while a push button's click goes to its window.
// SetState does not run the click procedure, because setChecked emits no clicked signal.
const VXControlViewSuite kControlSuite = {
    .size = sizeof(VXControlViewSuite),
    .NewStaticText =
        [](VXView parent, std::int32_t code) {
          return HostView::Make(parent, ViewKind::kStaticText, code, "NewStaticText").handle();
        },
    .SetText =
        [](VXView view, const char16_t* text) {
          // The text is read up to its terminating zero. Views whose widget is not a QLabel are
          // refused.
          W<QLabel>(view, "SetText")
              .setText(text == nullptr ? QString() : QString::fromUtf16(text));
        },
    .NewPropertyButton =
        [](VXView parent, std::int32_t code) {
          HostView& made =
              HostView::Make(parent, ViewKind::kPropertyButton, code, "NewPropertyButton");
          auto* button = qobject_cast<QToolButton*>(made.widget());
          // The procedure is read at the time of the click, so SetClickProc may come later or
          // replace an earlier one. Naming the view as the context ends the connection when the
          // view is destroyed, so the captured pointer is not used after that.
          QObject::connect(button, &QToolButton::clicked, &made, [view = &made] {
            if (view->clickProc != nullptr) view->clickProc(view->handle(), view->clickData);
          });
          return made.handle();
        },
    .SetClickProc =
        [](VXView button, VXClickProc proc, void* data) {
          HostView& view = V(button, "SetClickProc");
          // Called just for its check, before the fields are written, so a view that is not a
          // button raises and keeps what it had.
          W<QAbstractButton>(button, "SetClickProc");
          // A null procedure removes the earlier one; a push button's clicks then go to its window
          // again.
          view.clickProc = proc;
          view.clickData = data;
        },
    .SetState = [](VXView button, bool on) { W<QToolButton>(button, "SetState").setChecked(on); },
    .GetState = [](VXView button) { return W<QToolButton>(button, "GetState").isChecked(); },
    .SetLabel = [](VXView button,
                   const char* label) { W<QToolButton>(button, "SetLabel").setText(Utf8(label)); },
    .SetToolTip = [](VXView view,
                     const char* tip) { V(view, "SetToolTip").widget()->setToolTip(Utf8(tip)); },
    .SetIcon =
        [](VXView button, VerdIcon icon) {
          QToolButton& widget = W<QToolButton>(button, "SetIcon");
          widget.setIcon(icon == nullptr ? QIcon() : IconOf(icon));
          // With an icon the label is hidden but kept, so a later null icon brings the text back.
          widget.setToolButtonStyle(icon == nullptr ? Qt::ToolButtonTextOnly
                                                    : Qt::ToolButtonIconOnly);
        },
    .NewPushButton =
        [](VXView parent, std::int32_t code, const char* title) {
          HostView& made = HostView::Make(parent, ViewKind::kPushButton, code, "NewPushButton");
          auto* button = qobject_cast<QPushButton*>(made.widget());
          button->setText(Utf8(title));
          // Qt makes push buttons inside a QDialog auto-default, which lets Enter click them; this
          // turns that off.
          button->setAutoDefault(false);
          QObject::connect(button, &QPushButton::clicked, &made, [view = &made] {
            // The button's own procedure comes first, and the window is then not told of the
            // click.
            if (view->clickProc != nullptr) {
              view->clickProc(view->handle(), view->clickData);
            } else if (ViewWindow* window = ViewWindow::Containing(view->widget())) {
              // The window is looked up at each click, not when the button is made. A button that
              // is in no ViewWindow and has no procedure ignores the click.
              window->ItemHit(*view);
            }
          });
          return made.handle();
        },
};

ViewWindow& Win(VXWindow window, const char* what) { return ViewWindow::From(window, what); }

/// A floating window belongs to the document whose alert scope is open
/// (it stays over that document's window), else to the active window.
QWidget* NewWindowOwner() {
  const VXDoc scope = CurrentAlertScope();
  ViewerFront* front = CurrentViewerFront();
  // No open scope, no viewer front and no widget for the document all come out as null here and
  // fall through to the active window.
  if (QWidget* owner =
          scope != nullptr && front != nullptr ? front->WindowWidgetOf(scope) : nullptr)
    return owner;
  // This is null when no window of the application is active; the new window then has no owner.
  return QApplication::activeWindow();
}

// A window is made first, then filled by passing its ContentView as the parent of new views, then
// opened with Show or RunModal. Destroy goes through DestroyByOwner and does not delete the window
// directly, unlike the base suite's Destroy.
const VXWindowSuite kWindowSuite = {
    .size = sizeof(VXWindowSuite),
    .NewWindow =
        [](const char* title) {
          // Has to come before the window is made, because Qt aborts the process when a QWidget is
          // built without a QApplication.
          RequireWindowSystem("VXWindowSuite.NewWindow");
          // The owner is chosen once, here; a scope opened between this call and Show does not
          // change it. No pointer is kept on this side, so the plug-in needs the handle to reach
          // the window again.
          return (new ViewWindow(Utf8(title), NewWindowOwner()))->handle();
        },
    .ContentView = [](VXWindow window) { return Win(window, "ContentView").content().handle(); },
    .Show = [](VXWindow window) { Win(window, "Show").show(); },
    .Hide = [](VXWindow window) { Win(window, "Hide").hide(); },
    .Destroy = [](VXWindow window) { Win(window, "Destroy").DestroyByOwner(); },
    .RunModal = [](VXWindow window) { Win(window, "RunModal").RunModal(); },
    .EndModal = [](VXWindow window) { Win(window, "EndModal").EndModal(); },
    .SetItemHitProc =
        [](VXWindow window, VXItemHitProc proc, void* data) {
          ViewWindow& found = Win(window, "SetItemHitProc");
          // One procedure with its data per window; a second call replaces both.
          found.itemHitProc = proc;
          found.itemHitData = data;
        },
    .SetEventProc =
        [](VXWindow window, VXWindowEventProc proc, void* data) {
          ViewWindow& found = Win(window, "SetEventProc");
          found.eventProc = proc;
          found.eventData = data;
        },
};

}  // namespace

// The suites are constants that last as long as the process, so the addresses that the basic suite
// hands out stay the same from one acquisition to the next.
const VXBaseViewSuite& BaseViewSuite() { return kBaseSuite; }
const VXContainerViewSuite& ContainerViewSuite() { return kContainerSuite; }
const VXControlViewSuite& ControlViewSuite() { return kControlSuite; }
const VXWindowSuite& WindowSuite() { return kWindowSuite; }

}  // namespace verdant::widgets
