// "VX Tracker Frame Suite": tabs, splitter, toolbar view, progress bar,
// spacer and HTML view among the views of the view suites, and the
// tracker's window frame.
#include <QApplication>
#include <QClipboard>
#include <QMainWindow>
#include <QProgressBar>
#include <QSplitter>
#include <QTabBar>

#include <algorithm>
#include <list>
#include <string>

#include "host/bars/toolbars/plugin_toolbar_view.h"
#include "host/bars/toolbars/toolbar_registry.h"
#include "host/icons/host_icons.h"
#include "host/runtime/core/host_errors.h"
#include "host/tracker/tracker_suites.h"
#include "host/widgets/host_view.h"
#include "host/widgets/html/html_page_view.h"
#include "host/widgets/view_window.h"

namespace verdant::tracker {

namespace {

// Null becomes an empty string, so callers may leave out optional texts.
QString Utf8(const char* text) { return QString::fromUtf8(text == nullptr ? "" : text); }

// Returns the full length in bytes whatever the capacity, so a caller can ask with a null buffer
// first and then pass one of length + 1. Longer text is cut to leave room for the terminator:
// "Hello" with capacity 4 writes "Hel" and returns 5.
std::int32_t HandOut(const QByteArray& text, char* out, std::int32_t capacity) {
  if (out != nullptr && capacity > 0) {
    const auto n = std::min<qsizetype>(text.size(), capacity - 1);
    std::copy_n(text.constData(), n, out);
    out[n] = '\0';
  }
  return static_cast<std::int32_t>(text.size());
}

widgets::HostView& Container(VXView parent, const char* what) {
  widgets::HostView& container = widgets::HostView::From(parent, what);
  if (!container.isContainer())
    RaiseError(kErrBadParameter, std::string(what) + ": the parent is no container");
  return container;
}

/// A leaf view made by this suite inside a container.
VXView Adopt(VXView parent, QWidget* widget, std::int32_t code, const char* what) {
  widgets::HostView& container = Container(parent, what);
  auto* view = new widgets::HostView(widget, widgets::ViewKind::kStyleControl, code);
  container.Append(widget);
  return view->handle();
}

// Every view shares one handle type, so the cast is what tells a tab strip from a splitter or a
// progress bar. A handle to another kind of widget raises, with the name of the call in the
// message.
template <typename W>
W& As(VXView view, const char* what) {
  auto* widget = dynamic_cast<W*>(widgets::HostView::From(view, what).widget());
  if (widget == nullptr)
    RaiseError(kErrBadParameter, std::string(what) + ": a view of another kind");
  return *widget;
}

/// A tab strip and its tabs' procedures.
class TabStrip : public QTabBar {
 public:
  // The address of a Tab is the VXTab handle given to the plug-in, so it must not move while the
  // strip lives.
  struct Tab {
    VXTabClickProc click;
    void* client;
  };
  TabStrip() {
    setObjectName(QStringLiteral("trackerTabs"));
    setDocumentMode(true);
    setExpanding(false);
    // Passes a change of tab to that tab's procedure, unless quiet_ says the strip itself made the
    // change. Qt reports index -1 when no tab is current, hence the range check.
    connect(this, &QTabBar::currentChanged, this, [this](int index) {
      if (quiet_ || index < 0 || static_cast<std::size_t>(index) >= order_.size()) return;
      Tab* tab = order_[static_cast<std::size_t>(index)];
      if (tab->click != nullptr) tab->click(reinterpret_cast<VXTab>(tab), tab->client);
    });
  }
  VXTab Add(const QString& title, VerdIcon icon, VXTabClickProc click, void* client) {
    tabs_.push_back({click, client});
    Tab* tab = &tabs_.back();
    order_.push_back(tab);
    // QTabBar makes the first tab added current and signals it. Without the mute, the click
    // procedure would run before the caller has received the tab's handle.
    quiet_ = true;
    const int index = addTab(title);
    // An icon that is no longer live is left out, and the tab shows its title alone.
    if (icon != nullptr && IsLiveIcon(icon)) setTabIcon(index, IconOf(icon));
    quiet_ = false;
    return reinterpret_cast<VXTab>(tab);
  }
  // The handle is only compared with the strip's own tabs, not followed, so one from another strip
  // raises. Tabs are only ever appended, so a place in order_ is also the index in the bar.
  void SetCurrent(VXTab handle) {
    const auto found = std::find(order_.begin(), order_.end(), reinterpret_cast<Tab*>(handle));
    if (found == order_.end())
      RaiseError(kErrBadParameter, "SetCurrentTab: not a tab of this strip");
    quiet_ = true;
    setCurrentIndex(static_cast<int>(found - order_.begin()));
    quiet_ = false;
  }

 private:
  // A list, because growing it leaves the existing elements, and so the handles, where they are; a
  // vector could move them.
  std::list<Tab> tabs_;
  // Tabs by index in the bar, for going from an index to a tab and back.
  std::vector<Tab*> order_;
  // True while Add or SetCurrent changes the current tab, so that only other changes reach the
  // click procedures.
  bool quiet_ = false;
};

/// One plug-in toolbar in a view: a small main window without a centre,
/// which the toolbar view of the windows fills.
class ToolbarHolder : public QMainWindow {
 public:
  explicit ToolbarHolder(const std::string& name) {
    // A QMainWindow is a top-level window by default; these flags let it sit inside a container
    // like any other widget.
    setWindowFlags(Qt::Widget);
    setObjectName(QStringLiteral("trackerToolbar"));
    setCentralWidget(nullptr);
    // The fixed height keeps a tall container from stretching the bar.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    bars_ = new PluginToolbarView(*this, name);
  }
  void Refresh() { bars_->Refresh(); }

 private:
  PluginToolbarView* bars_;
};

// Lambdas without captures convert to the plain function pointers of the table, so they find their
// objects through the handles they are passed or through global instances. Designated initialisers
// must follow the order in which the struct declares its members.
const VXTrackerFrameSuite kFrameSuite = {
    .size = sizeof(VXTrackerFrameSuite),
    .MakeFullWindow =
        [](VXWindow window, const VXViewRect* frame) {
          widgets::ViewWindow& found = widgets::ViewWindow::From(window, "MakeFullWindow");
          // Changing the flags hides a window that is already shown; it has to be shown again
          // afterwards, as Raise does.
          found.setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint |
                               Qt::WindowCloseButtonHint);
          found.setModal(false);
          // A null, empty or inverted frame leaves the geometry alone. Left 100 and right 500 give
          // a width of 400.
          if (frame != nullptr && frame->right > frame->left && frame->bottom > frame->top)
            found.setGeometry(frame->left, frame->top, frame->right - frame->left,
                              frame->bottom - frame->top);
        },
    .Raise =
        [](VXWindow window) {
          widgets::ViewWindow& found = widgets::ViewWindow::From(window, "Raise");
          // A minimised window stays minimised on show alone, so it is restored first.
          if (found.isMinimized()) found.showNormal();
          found.show();
          found.raise();
          found.activateWindow();
        },
    .SetWindowTitle =
        [](VXWindow window, const char* title) {
          widgets::ViewWindow::From(window, "SetWindowTitle").setWindowTitle(Utf8(title));
        },
    .NewTabStrip =
        [](VXView parent, std::int32_t code) {
          return Adopt(parent, new TabStrip, code, "NewTabStrip");
        },
    .AddTab =
        [](VXView strip, const char* title, VerdIcon icon, VXTabClickProc click, void* client) {
          return As<TabStrip>(strip, "AddTab").Add(Utf8(title), icon, click, client);
        },
    .SetCurrentTab = [](VXView strip,
                        VXTab tab) { As<TabStrip>(strip, "SetCurrentTab").SetCurrent(tab); },
    .NewSplitter =
        [](VXView parent, std::int32_t code, VXView* outFirst, VXView* outSecond) {
          auto* splitter = new QSplitter(Qt::Horizontal);
          splitter->setObjectName(QStringLiteral("trackerSplitter"));
          splitter->setChildrenCollapsible(false);
          VXView made = Adopt(parent, splitter, code, "NewSplitter");
          // Both panes are made even when an out pointer is null, so the splitter has two sizes
          // for SetSplitterPosition to set. The order of the loop makes outFirst the left pane.
          for (VXView* out : {outFirst, outSecond}) {
            auto* pane = new QWidget;
            auto* view = new widgets::HostView(pane, widgets::ViewKind::kFlip, 0);
            splitter->addWidget(pane);
            if (out != nullptr) *out = view->handle();
          }
          // Only the second pane has a stretch factor, so it takes the extra width when the
          // splitter grows and the first keeps its size.
          splitter->setStretchFactor(1, 1);
          return made;
        },
    .SetSplitterPosition =
        [](VXView view, std::int32_t position) {
          auto& splitter = As<QSplitter>(view, "SetSplitterPosition");
          // QSplitter fits the sizes it is given to its real width, so they should add up to it. A
          // splitter not laid out yet may still be narrow, and then 200 is assumed for the second
          // pane: position 300 gives 300 and 500 at width 800, but 300 and 200 at width 100.
          const int total = std::max(splitter.width(), position + 200);
          splitter.setSizes({position, std::max(total - position, 1)});
        },
    .GetSplitterPosition =
        [](VXView view) {
          const QList<int> sizes = As<QSplitter>(view, "GetSplitterPosition").sizes();
          return sizes.isEmpty() ? 0 : static_cast<std::int32_t>(sizes.front());
        },
    .NewToolbarView =
        [](VXView parent, std::int32_t code, VerdToolbar toolbar) {
          ToolbarRegistry& registry = ToolbarRegistry::Instance();
          PluginToolbar& bar = registry.ToolbarOf(toolbar, "NewToolbarView");
          // Set before the change is told, so that whoever responds to it reads the new state.
          bar.inPanel = true;  // shown here, no longer in the viewer's windows
          registry.Tell(ToolbarRegistry::Change::kShape);
          return Adopt(parent, new ToolbarHolder(bar.name), code, "NewToolbarView");
        },
    .RefreshToolbarView =
        [](VXView view) { As<ToolbarHolder>(view, "RefreshToolbarView").Refresh(); },
    .NewProgressBar =
        [](VXView parent, std::int32_t code) {
          auto* bar = new QProgressBar;
          bar->setObjectName(QStringLiteral("trackerProgress"));
          bar->setTextVisible(false);
          bar->setMaximumHeight(12);
          return Adopt(parent, bar, code, "NewProgressBar");
        },
    .SetProgress =
        [](VXView view, std::int32_t minimum, std::int32_t maximum, std::int32_t value) {
          if (maximum < minimum) RaiseError(kErrBadParameter, "SetProgress: maximum below minimum");
          auto& bar = As<QProgressBar>(view, "SetProgress");
          // QProgressBar ignores a value outside its range, so the range is set first and the
          // value clamped: 120 in 0 to 100 shows as 100. A range of 0 to 0 shows Qt's busy
          // indicator.
          bar.setRange(minimum, maximum);
          bar.setValue(std::clamp(value, minimum, maximum));
        },
    .NewSpacer =
        [](VXView parent, std::int32_t minimum, std::int32_t maximum) {
          auto* gap = new QWidget;
          gap->setMinimumWidth(std::max(minimum, 0));
          // The maximum is never below the minimum, and neither is negative: minimum 20 with
          // maximum 10 gives a gap of exactly 20.
          gap->setMaximumWidth(std::max({maximum, minimum, 0}));
          gap->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
          return Adopt(parent, gap, 0, "NewSpacer");
        },
    .NewHTMLView =
        [](VXView parent, std::int32_t code) {
          return Adopt(parent, new widgets::HTMLPageView, code, "NewHTMLView");
        },
    .LoadHTMLFile =
        [](VXView view, const char* path) {
          if (path == nullptr) RaiseError(kErrBadParameter, "LoadHTMLFile: no path");
          widgets::HTMLPageView::From(view, "LoadHTMLFile").LoadFile(Utf8(path));
        },
    .SetNavigationProc =
        [](VXView view, VXNavigationProc proc, void* client) {
          widgets::HTMLPageView::From(view, "SetNavigationProc").SetNavigation(proc, client);
        },
    .GetHTMLText =
        [](VXView view, char* out, std::int32_t capacity) {
          // The length returned counts UTF-8 bytes, not characters.
          return HandOut(widgets::HTMLPageView::From(view, "GetHTMLText").toPlainText().toUtf8(),
                         out, capacity);
        },
    .WriteHTMLAsPDF =
        [](const char* html, const char* folder, const char* title, const char* path) {
          // Only the page and the target path are required; a null folder or title is passed on as
          // an empty string.
          if (html == nullptr || path == nullptr)
            RaiseError(kErrBadParameter, "WriteHTMLAsPDF: no page");
          widgets::HTMLPageView::WritePDF(Utf8(html), Utf8(folder), Utf8(title), Utf8(path));
        },
    .CopyText =
        [](const char* text) {
          if (QApplication::clipboard() == nullptr)
            RaiseError(kErrGeneral, "CopyText: no clipboard");
          QApplication::clipboard()->setText(Utf8(text));
        },
    .ClipboardText =
        [](char* out, std::int32_t capacity) {
          const QClipboard* clipboard = QApplication::clipboard();
          // A missing clipboard reads as empty text here, whereas CopyText raises.
          return HandOut(clipboard == nullptr ? QByteArray() : clipboard->text().toUtf8(), out,
                         capacity);
        },
};

}  // namespace

const VXTrackerFrameSuite& TrackerFrameSuite() { return kFrameSuite; }

}  // namespace verdant::tracker
