/*
 * Carries the described items to the view and the toolbar registry. A refresh describes the items,
 * claims the toolbars they name, hands the items to the view, then compares what was shown before
 * and after to find the newcomers. Controls join a process-wide list when constructed and leave it
 * when destroyed; lookups by document search that list.
 */
#include "host/viewer/messagebar/message_bar_control.h"

#include <QTimer>

#include <algorithm>

#include "host/bars/toolbars/toolbar_registry.h"
#include "host/viewer/messagebar/message_bar_items.h"
#include "host/viewer/messagebar/message_bar_view.h"

namespace verdant {

namespace {

std::vector<MessageBarControl*>& Live() {
  static std::vector<MessageBarControl*> controls;
  return controls;
}

/// The toolbars the items put inside their bars leave the windows' rows.
void TakeIntoBars(const std::vector<MessageBarItem>& items) {
  ToolbarRegistry& registry = ToolbarRegistry::Instance();
  bool moved = false;
  for (const MessageBarItem& item : items) {
    // Inactive items are not skipped, so their toolbars leave the windows' rows even while no bar
    // shows them.
    if (item.toolbar.empty()) continue;
    PluginToolbar* toolbar = registry.FindToolbar(item.toolbar);
    // A toolbar already claimed is passed over, so a refresh that moves nothing sends no kShape
    // change.
    if (toolbar == nullptr || toolbar->inMessageBar) continue;
    toolbar->inMessageBar = true;
    moved = true;
  }
  if (moved) registry.Tell(ToolbarRegistry::Change::kShape);
}

/// A floating toolbar of an item that has just come shows again.
void ShowFloating(const std::vector<MessageBarItem>& before,
                  const std::vector<MessageBarItem>& now) {
  for (const MessageBarItem& item : now) {
    if (!item.active || item.floatingToolbar.empty()) continue;
    // Matched by name alone: an item whose text or priority changed is no newcomer, and its
    // toolbar is not unhidden again.
    const bool wasShown = std::any_of(before.begin(), before.end(),
                                      [&](const auto& old) { return old.name == item.name; });
    if (wasShown) continue;
    if (PluginToolbar* toolbar = ToolbarRegistry::Instance().FindToolbar(item.floatingToolbar))
      ToolbarRegistry::Instance().SetHidden(*toolbar, false);
  }
}

}  // namespace

MessageBarControl::MessageBarControl(MessageBarView& view, VXDoc doc, PDDoc pdDoc)
    : QObject(&view), view_(view), doc_(doc), pdDoc_(pdDoc) {
  Live().push_back(this);
}

MessageBarControl::~MessageBarControl() { std::erase(Live(), this); }

void MessageBarControl::Refresh() {
  // Cleared first, so that a request made while the handlers are describing queues another refresh
  // and is not lost.
  refreshQueued_ = false;
  const std::vector<MessageBarItem> items = DescribeMessageBarItems(pdDoc_);
  TakeIntoBars(items);
  // This has to be a copy: Show replaces the list that shown() refers to, and the comparison needs
  // the old one.
  const std::vector<MessageBarItem> before = view_.shown();
  view_.Show(items);
  ShowFloating(before, view_.shown());
}

void MessageBarControl::RefreshSoon() {
  if (refreshQueued_) return;
  refreshQueued_ = true;
  // With this control as the timer's context, the call is dropped if the control is destroyed
  // first.
  QTimer::singleShot(0, this, [this] { Refresh(); });
}

void MessageBarControl::RefreshButtons() { view_.RefreshButtons(); }

MessageBarControl* MessageBarControl::Of(VXDoc doc) {
  for (MessageBarControl* control : Live())
    if (control->doc_ == doc) return control;
  return nullptr;
}

// The list is copied, but the pointers in it are still valid only as long as their controls live.
std::vector<MessageBarControl*> MessageBarControl::All() { return Live(); }

std::vector<std::string> MessageBarControl::ShownNames() const {
  std::vector<std::string> names;
  for (const MessageBarItem& item : view_.shown()) names.push_back(item.name);
  return names;
}

}  // namespace verdant
