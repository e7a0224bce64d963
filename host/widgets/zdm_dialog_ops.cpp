// "ZDM Dialog Suite" and "ZDM QIT Conversion Suite" on ToolkitDialog.
#include <QApplication>
#include <QMainWindow>

#include <algorithm>
#include <memory>

#include "host/records/viewer_front.h"
#include "host/runtime/alerts/alert_ops.h"
#include "host/runtime/core/host_errors.h"
#include "host/runtime/core/resource_files.h"
#include "host/widgets/dialog_layout.h"
#include "host/widgets/scriptlayout/layout_builder.h"
#include "host/widgets/scriptlayout/layout_registry.h"
#include "host/widgets/toolkit_item.h"
#include "host/widgets/toolkit_suites_served.h"
#include "host/widgets/window_system.h"

namespace verdant::widgets {

namespace {

/// Makes the plug-in's resource file current while a layout loads.
class StPluginResources {
 public:
  // A plug-in handle holds its resource file number plus one, which leaves null free to mean no
  // plug-in: a handle of 8 selects file 7. The current file is saved before the switch; with a
  // null plug-in it simply stays current.
  explicit StPluginResources(VerdPluginRef plugin) : saved_(CurrentResourceFile()) {
    if (plugin != nullptr)
      UseResourceFile(static_cast<std::int16_t>(reinterpret_cast<std::intptr_t>(plugin) - 1));
  }
  // Runs on an exception too, so a layout that fails to load does not leave the plug-in's file
  // current.
  ~StPluginResources() { UseResourceFile(saved_); }
  // A copy would put the saved file back a second time, when its own life ends.
  StPluginResources(const StPluginResources&) = delete;
  StPluginResources& operator=(const StPluginResources&) = delete;

 private:
  std::int16_t saved_;
};

/// The window of the document whose alert scope is open (brought forward:
/// the dialog is that document's), or null.
QWidget* ScopeWindow() {
  const VXDoc scope = CurrentAlertScope();
  ViewerFront* front = CurrentViewerFront();
  // Without an open scope or a viewer front there is nothing to ask, and the result is null.
  QWidget* window = scope != nullptr && front != nullptr ? front->WindowWidgetOf(scope) : nullptr;
  if (window != nullptr) window->raise();
  return window;
}

/// The window a dialog comes up over: that of the document it belongs to,
/// else the active one, else a shown main window (one that a link has just
/// opened is not active yet), so that the dialog is centred on the
/// document's window, not put at the screen's corner.
QWidget* DialogParent() {
  // The order matters: the scope's document wins even while another window is active, and asking
  // for it also raises its window.
  if (QWidget* owner = ScopeWindow()) return owner;
  if (QWidget* active = QApplication::activeWindow()) return active;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->isVisible() && qobject_cast<QMainWindow*>(top) != nullptr) return top;
  // With no parent the dialog is a top-level window of its own.
  return nullptr;
}

// Builds a dialog, gives it its user data and runs its init procedure. The init result goes to
// `initAnswer` unjudged, since the callers treat a failure differently: RunModal answers cancel,
// NewDialog raises. The caller owns the returned dialog.
std::unique_ptr<ToolkitDialog> MakeDialog(VerdPluginRef plugin, const char* name,
                                          std::int32_t resource, std::int32_t style,
                                          ZDMDialogInitProc init, void* userData,
                                          std::int32_t* initAnswer) {
  if (init == nullptr)
    RaiseError(kErrBadParameter, "dialog " + std::to_string(resource) + ": no init procedure");
  // Must come before the layout or resource is loaded, since both make widgets.
  RequireWindowSystem("dialog " + std::to_string(resource));
  std::unique_ptr<ToolkitDialog> dialog;
  // A name counts only when the resource number is 0. A name with no registered layout falls
  // through to LoadDialog, with resource 0.
  const layout::Element* text =
      resource == 0 && name != nullptr ? layout::FindLayout(name) : nullptr;
  if (text != nullptr) {
    dialog = layout::BuildLayoutDialog(*text, style, DialogParent());
    dialog->HearItems();
  } else {
    // Lives only to the end of this block, so the earlier resource file is current again before
    // the init procedure runs.
    const StPluginResources resources(plugin);
    dialog = LoadDialog(resource, style, DialogParent());
  }
  // Set before init runs, so that the procedure can already read it through GetUserData.
  dialog->userData = userData;
  *initAnswer = init(dialog->handle());  // the plug-in's procedures never throw
  return dialog;
}

/// A dialog of a document names it, as its alerts do, unless its title
/// does already.
void NameScopeDocument(QWidget& dialog) {
  const VXDoc scope = CurrentAlertScope();
  ViewerFront* front = CurrentViewerFront();
  if (scope == nullptr || front == nullptr) return;
  const QString name = QString::fromStdString(front->WindowTitleOf(scope));
  // A title "Export" for document "Plan" becomes "Export — Plan", while "Export Plan" stays as it
  // is. An untitled document adds nothing, not even the dash.
  if (name.isEmpty() || dialog.windowTitle().contains(name)) return;
  dialog.setWindowTitle(dialog.windowTitle() + QStringLiteral(" \u2014 ") + name);
}

// Runs a dialog from creation to deletion and returns the item that ended it. A nonzero init
// answer means that the dialog is not run, and the caller gets kZDMCancelItem, not the answer
// itself. The last parameter is ignored.
std::int32_t RunModal(VerdPluginRef plugin, const char* name, std::int32_t resource,
                      std::int32_t style, ZDMDialogInitProc init, void* userData, std::int32_t) {
  std::int32_t answer = 0;
  std::unique_ptr<ToolkitDialog> dialog =
      MakeDialog(plugin, name, resource, style, init, userData, &answer);
  // Comes after init, which may have set the title, and before the run, so that the window shows
  // with its full name.
  NameScopeDocument(*dialog);
  const std::int32_t ended = answer == 0 ? dialog->Run() : kZDMCancelItem;
  dialog->hide();
  // The destroy procedure runs while the dialog still exists, so it can read items and user data.
  // The unique_ptr deletes the dialog only on return.
  dialog->RunDestroyProc();
  return ended;
}

// Makes a dialog without running it and hands it to the caller, who ends its life with Destroy.
// The last parameter is ignored.
ZDMDialog NewDialog(VerdPluginRef plugin, const char* name, std::int32_t resource,
                    std::int32_t style, ZDMDialogInitProc init, void* userData, std::int32_t) {
  std::int32_t answer = 0;
  std::unique_ptr<ToolkitDialog> dialog =
      MakeDialog(plugin, name, resource, style, init, userData, &answer);
  // The unique_ptr still owns the dialog here, so a failed one is deleted as the error leaves. The
  // init answer itself becomes the error code.
  if (answer != 0)
    RaiseError(answer, "dialog " + std::to_string(resource) + ": its init procedure failed");
  return dialog.release()->handle();
}

// Deletes a dialog at rest, but only ends one that is running: RunModal's unique_ptr owns that
// one, and deleting it here would pull it from under its own run and delete it twice.
void Destroy(ZDMDialog handle) {
  ToolkitDialog& dialog = ToolkitDialog::From(handle, "Destroy");
  if (dialog.destroying()) return;  // the run that owns it deletes it
  if (dialog.running()) {
    // Run then returns cancel, and RunModal goes on to hide the dialog, call its destroy procedure
    // and delete it.
    dialog.EndWith(kZDMCancelItem);
    return;
  }
  delete &dialog;
}

// Turns a handle into its dialog; `what` names the suite call in the error for a bad handle.
ToolkitDialog& D(ZDMDialog dialog, const char* what) { return ToolkitDialog::From(dialog, what); }

// A ZDMRect's right and bottom lie just outside it, whereas a QRect built from two points includes
// both. Left 10 and right 110 give the corner 109 and so a width of 100.
QRect Frame(const ZDMRect* rect, const char* what) {
  if (rect == nullptr) RaiseError(kErrBadParameter, std::string(what) + ": no rectangle");
  return QRect(QPoint(rect->left, rect->top), QPoint(rect->right - 1, rect->bottom - 1));
}

// The reverse of Frame. Adding the height to the top gives the outer edge, which QRect::bottom()
// would miss by one: top 20 and height 50 store bottom 70.
void Store(const QRect& frame, ZDMRect* out, const char* what) {
  if (out == nullptr)
    RaiseError(kErrBadParameter, std::string(what) + ": no place for the rectangle");
  *out = {static_cast<std::int16_t>(frame.top()), static_cast<std::int16_t>(frame.left()),
          static_cast<std::int16_t>(frame.top() + frame.height()),
          static_cast<std::int16_t>(frame.left() + frame.width())};
}

// Copies as much text as fits and ends it with a zero. `size` counts UTF-16 units, the zero
// included: "Layout" into a buffer of 5 gives "Layo". A size of 1 gives an empty string.
void CopyOut(const std::u16string& text, char16_t* buffer, std::int32_t size, const char* what) {
  if (buffer == nullptr || size <= 0)
    RaiseError(kErrBadParameter, std::string(what) + ": no buffer");
  const std::size_t count = std::min<std::size_t>(text.size(), static_cast<std::size_t>(size - 1));
  std::copy_n(text.data(), count, buffer);
  buffer[count] = u'\0';
}

// The members must stay in the order in which ZDMDialogSuite declares them, as designated
// initializers require. The lambdas capture nothing, so they convert to plain function pointers.
const ZDMDialogSuite kDialogSuite = {
    .size = sizeof(ZDMDialogSuite),
    .RunModal = &RunModal,
    .Destroy = &Destroy,
    .SetNotifyProc = [](ZDMDialog d,
                        ZDMDialogNotifyProc proc) { D(d, "SetNotifyProc").notifyProc = proc; },
    .DefaultNotify =
        [](ZDMDialog d, ZDMNotifier notifier) {
          // Called for its check alone: a bad dialog handle raises even when there is no notifier.
          D(d, "DefaultNotify");
          if (notifier == nullptr) return;
          const ToolkitNotifier& told = ToolkitNotifier::FromHandle(notifier, "DefaultNotify");
          // The item decides from the notifier's type whether the dialog ends. A notifier without
          // an item changes nothing.
          if (told.item != nullptr) told.item->EndIfEnding(told.type);
        },
    .SetDestroyProc = [](ZDMDialog d,
                         ZDMDialogDestroyProc proc) { D(d, "SetDestroyProc").destroyProc = proc; },
    .SetUserData = [](ZDMDialog d, void* data) { D(d, "SetUserData").userData = data; },
    .GetUserData = [](ZDMDialog d) { return D(d, "GetUserData").userData; },
    .GetStyle = [](ZDMDialog d) { return D(d, "GetStyle").style(); },
    .Show = [](ZDMDialog d, bool visible) { D(d, "Show").setVisible(visible); },
    .SetBoundsRect =
        [](ZDMDialog d, const ZDMRect* rect) {
          ToolkitDialog& dialog = D(d, "SetBoundsRect");
          const QRect frame = Frame(rect, "SetBoundsRect");
          // The size is applied on both paths; only the position may be held back below.
          dialog.setFixedSize(frame.size());
          // A dialog not shown yet whose size alone changes (its items
          // laid out anew) keeps its place open, to be centred on its
          // window as it shows.
          if (!dialog.isVisible() && frame.topLeft() == dialog.geometry().topLeft()) return;
          dialog.SetBoundsQuietly(frame);
        },
    .GetBoundsRect =
        [](ZDMDialog d, ZDMRect* out) {
          // The geometry leaves out the window's title bar and borders.
          Store(D(d, "GetBoundsRect").geometry(), out, "GetBoundsRect");
        },
    .GetLocalRect =
        [](ZDMDialog d, ZDMRect* out) {
          // The same size with its corner at 0, 0: a dialog 300 wide and 200 high gives right 300
          // and bottom 200.
          Store(QRect(QPoint(), D(d, "GetLocalRect").size()), out, "GetLocalRect");
        },
    .Move = [](ZDMDialog d, std::int16_t left, std::int16_t top) { D(d, "Move").move(left, top); },
    .SetText =
        [](ZDMDialog d, const char16_t* text) {
          D(d, "SetText").setWindowTitle(text == nullptr ? QString() : QString::fromUtf16(text));
        },
    .GetText =
        [](ZDMDialog d, char16_t* buffer, std::int32_t size) {
          CopyOut(D(d, "GetText").windowTitle().toStdU16String(), buffer, size, "GetText");
        },
    .GetTextLength =
        [](ZDMDialog d) {
          // Counts UTF-16 units without the closing zero, so GetText needs a buffer one longer to
          // return the whole title.
          return static_cast<std::int32_t>(D(d, "GetTextLength").windowTitle().size());
        },
    .GetItem =
        [](ZDMDialog d, std::int32_t number) {
          // An unknown number gives a null handle, not an error.
          ToolkitItem* item = D(d, "GetItem").ItemNumbered(number);
          return item == nullptr ? ZDMItem{} : item->zdm();
        },
    .GetNextItem =
        [](ZDMDialog d, ZDMItem after) {
          // Steps through the dialog's items in their stored order. The last item and an item of
          // another dialog both give null, but a handle that is no item raises.
          const auto& items = D(d, "GetNextItem").items();
          const auto found =
              std::find(items.begin(), items.end(), &ToolkitItem::From(after, "GetNextItem"));
          // The test for not found must come first, because stepping past the end iterator is
          // undefined.
          return found == items.end() || found + 1 == items.end() ? ZDMItem{}
                                                                  : (*(found + 1))->zdm();
        },
    .GetItemByCode =
        [](ZDMDialog d, std::int32_t code) {
          ToolkitItem* item = D(d, "GetItemByCode").ItemCoded(code);
          return item == nullptr ? ZDMItem{} : item->zdm();
        },
};

// Converts between the two handle kinds of one ToolkitItem. RunModal is the same function as in
// the dialog suite, while NewDialog is offered only here.
const QITConversionSuite kConversionSuite = {
    .size = sizeof(QITConversionSuite),
    .ZDMItemOf = [](QITItem item) { return ToolkitItem::From(item, "ZDMItemOf").zdm(); },
    .QITItemOf = [](ZDMItem item) { return ToolkitItem::From(item, "QITItemOf").qit(); },
    .NewDialog = &NewDialog,
    .RunModal = &RunModal,
};

}  // namespace

// The tables are constants of static storage, so the references stay valid while the program runs.
const ZDMDialogSuite& DialogSuite() { return kDialogSuite; }
const QITConversionSuite& ConversionSuite() { return kConversionSuite; }

// Gives CopyOut, which is local to this source, a name that the item suites can link to.
void CopyOutText(const std::u16string& text, char16_t* buffer, std::int32_t size,
                 const char* what) {
  CopyOut(text, buffer, size, what);
}

}  // namespace verdant::widgets
