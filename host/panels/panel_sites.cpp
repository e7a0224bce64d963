#include "host/panels/panel_sites.h"

#include <QPointer>

#include <map>
#include <memory>
#include <string>

#include "host/bars/toolbars/toolbar_registry.h"
#include "host/panels/panel_dock.h"

namespace verdant::panel_sites {

namespace {

constexpr int kPanelWidth = 360;

/// A registered record with its own copies of the texts it points to.
struct PanelType {
  VerdPanelRecord record{};
  std::string title;
  std::string tooltip;
};

std::map<SXAtom, std::unique_ptr<PanelType>>& Types() {
  static std::map<SXAtom, std::unique_ptr<PanelType>> types;
  return types;
}

struct Site {
  QPointer<QMainWindow> window;
  std::map<SXAtom, QPointer<PanelDock>> docks;
  // The navigation pane's width before a panel widened their shared side;
  // it gets it back when the panel closes.
  int navigationWidth = 0;
};

/// The window's own pane on the left (the pages), which panels join as tabs.
QDockWidget* NavigationPane(QMainWindow& window) {
  for (QDockWidget* other : window.findChildren<QDockWidget*>())
    if (dynamic_cast<PanelDock*>(other) == nullptr &&
        window.dockWidgetArea(other) == Qt::LeftDockWidgetArea)
      return other;
  return nullptr;
}

std::map<VXDoc, Site>& Sites() {
  static std::map<VXDoc, Site> sites;
  return sites;
}

void DeleteDocks(Site& site) {
  auto docks = std::move(site.docks);
  site.docks.clear();
  for (auto& [name, dock] : docks) delete dock.data();
}

}  // namespace

void RegisterType(const VerdPanelRecord& record) {
  UnregisterType(record.name);
  auto type = std::make_unique<PanelType>();
  type->record = record;
  type->title = record.title != nullptr ? record.title : "";
  type->tooltip = record.tooltip != nullptr ? record.tooltip : "";
  type->record.title = type->title.c_str();
  type->record.tooltip = type->tooltip.c_str();
  Types()[record.name] = std::move(type);
  if (record.toolbar != nullptr) {
    // The panel shows its toolbar above its list; windows leave it out.
    ToolbarRegistry& toolbars = ToolbarRegistry::Instance();
    toolbars.ToolbarOf(record.toolbar, "VerdViewUserInterface.RegisterPanel").inPanel = true;
    toolbars.Tell(ToolbarRegistry::Change::kShape);
  }
}

void UnregisterType(SXAtom name) {
  if (Types().find(name) == Types().end()) return;
  // The panels of the type go first: their objects belong to the plug-in.
  for (auto& [doc, site] : Sites()) {
    const auto found = site.docks.find(name);
    if (found == site.docks.end()) continue;
    delete found->second.data();
    site.docks.erase(found);
  }
  Types().erase(name);
}

void Attach(QMainWindow& window, VXDoc doc) { Sites()[doc].window = &window; }

void Detach(VXDoc doc) {
  const auto found = Sites().find(doc);
  if (found == Sites().end()) return;
  DeleteDocks(found->second);
  Sites().erase(found);
}

QMainWindow* WindowOf(VXDoc doc) {
  const auto site = Sites().find(doc);
  return site != Sites().end() ? site->second.window.data() : nullptr;
}

PanelDock* PanelOf(VXDoc doc, SXAtom name, bool make) {
  const auto site = Sites().find(doc);
  if (site == Sites().end() || site->second.window == nullptr) return nullptr;
  const auto made = site->second.docks.find(name);
  if (made != site->second.docks.end() && made->second != nullptr) return made->second.data();
  const auto type = Types().find(name);
  if (!make || type == Types().end()) return nullptr;
  QMainWindow& window = *site->second.window;
  auto* dock = new PanelDock(type->second->record, doc, &window);
  window.addDockWidget(Qt::LeftDockWidgetArea, dock);
  // A tab beside the window's own navigation pane, as wide as it reads well.
  for (QDockWidget* other : window.findChildren<QDockWidget*>()) {
    if (other == dock || dynamic_cast<PanelDock*>(other) != nullptr ||
        window.dockWidgetArea(other) != Qt::LeftDockWidgetArea)
      continue;
    window.tabifyDockWidget(other, dock);
    break;
  }
  window.resizeDocks({dock}, {kPanelWidth}, Qt::Horizontal);
  site->second.docks[name] = dock;
  dock->Start();
  return dock;
}

bool IsShown(VXDoc doc, SXAtom name) {
  PanelDock* dock = PanelOf(doc, name, false);
  return dock != nullptr && dock->isVisible();
}

void Show(VXDoc doc, SXAtom name, bool shown) {
  const auto site = Sites().find(doc);
  QMainWindow* window = site != Sites().end() ? site->second.window.data() : nullptr;
  QDockWidget* pane = window != nullptr ? NavigationPane(*window) : nullptr;
  if (shown && pane != nullptr && !pane->isHidden() && !IsShown(doc, name))
    site->second.navigationWidth = pane->width();
  PanelDock* dock = PanelOf(doc, name, shown);
  if (dock == nullptr) return;
  dock->setVisible(shown);
  if (shown) dock->raise();
  if (!shown && pane != nullptr && site->second.navigationWidth > 0)
    window->resizeDocks({pane}, {site->second.navigationWidth}, Qt::Horizontal);
}

}  // namespace verdant::panel_sites
