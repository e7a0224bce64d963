#include "tracker/script/script_toolbar.h"

#include <algorithm>
#include <string>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/script/qs_engine_scope.h"
#include "sync/manager/resource_manager.h"
#include "ui/menus/menu_builders.h"

namespace vidadi {

namespace {

const QSHFTTable& QS() { return *gHost.qshft.table; }

constexpr std::int16_t kLabelPriority = 1000;  // the label shows beside the icon

/// What a deferred press holds: the button, if it still stands then.
struct PendingPress {
  std::weak_ptr<void> item;
};

}  // namespace

bool ScriptToolbar::Build(VerdToolbar toolbar, QSHFTObject array) {
  const StQSEngine request(QS().GetEngine(array));
  const std::int32_t count = std::min(QS().ArrayLength(array), kMaxToolButtons);
  if (count <= 0) return false;
  for (std::int32_t i = 0; i < count; ++i) {
    QSHeldObject element = HeldArrayElement(array, i);
    if (!element) continue;
    const std::string type = ReadString(element.get(), "cType");
    const std::string name = ReadString(element.get(), "cName");
    auto item = std::make_shared<Item>();
    item->owner = this;
    if (type == "separator") {
      item->button = gHost.verdView->NewToolButton(
          gHost.core->InternAtom(name.empty() ? "RSSPanel:Separator" : name.c_str()), true);
    } else {
      const std::string label = ReadString(element.get(), "cDisplayName");
      if (name.empty() || label.empty()) continue;
      item->button = gHost.verdView->NewToolButton(gHost.core->InternAtom(name.c_str()), false);
      gHost.verdView->SetToolButtonExecuteProc(item->button, &Execute, item.get());
      gHost.verdView->SetToolButtonEnableProc(item->button, &Enabled, item.get());
      gHost.verdView->SetToolButtonLabel(item->button, label.c_str(), kLabelPriority);
      const std::string tip = ReadString(element.get(), "cTip");
      gHost.verdView->SetToolButtonHelpText(item->button, (tip.empty() ? label : tip).c_str());
      const std::string iconURL = ReadString(element.get(), "cIconURL");
      if (CResourceManager* manager = CResourceManager::Get(); manager && !iconURL.empty())
        if (VerdIcon icon = manager->GetURLIcon(iconURL))
          gHost.verdView->SetToolButtonIcon(item->button, icon);
      if (panel_.calls().HasMethod(element.get(), "getMenu")) {
        item->menu = gHost.verdView->NewMenu("RSS:ToolButton", name.c_str(), gHost.extension);
        gHost.verdViewUI->AttachToolButtonMenu(item->button, item->menu);
      }
      item->object = std::move(element);
    }
    gHost.verdView->AddToolbarButton(toolbar, item->button, kVerdToolbarAfter, nullptr);
    items_.push_back(std::move(item));
  }
  return true;
}

void ScriptToolbar::Destroy() {
  for (const auto& item : items_) {
    Guarded(0, [&] {  // a button the host already let go needs nothing more
      if (item->button != nullptr) gHost.verdView->ReleaseToolButton(item->button);
      if (item->menu != nullptr) gHost.verdView->ReleaseMenu(item->menu);
      return 0;
    });
  }
  items_.clear();  // pending presses see their button gone
}

void ScriptToolbar::Refresh() {
  for (const auto& item : items_) {
    if (!item->object) continue;
    const CQS::Val selection = panel_.SelectionArgument(true);
    if (panel_.calls().HasMethod(item->object.get(), "onEnabled")) {
      CQS::Val result(panel_.engine());
      if (panel_.calls().Call(item->object.get(), "onEnabled", {selection.handle()}, result))
        item->enabled = QS().ValueAsBool(result.handle());
    }
    if (item->menu != nullptr) {
      RemoveAllMenuItems(item->menu);
      panel_.AfterMenuCommand();
      bool exists = false;
      menus_.FillFromMethod(item->object.get(), "getMenu", item->menu, selection, &exists);
    }
  }
}

void ScriptToolbar::Press(Item& item) {
  if (!item.object) return;
  const CQS::Val selection = panel_.SelectionArgument(true);
  CQS::Val ignored(panel_.engine());
  panel_.calls().Call(item.object.get(), "onExecute", {selection.handle()}, ignored);
}

void ScriptToolbar::RunButton(std::size_t index) {
  if (index < items_.size()) Press(*items_[index]);
}

void ScriptToolbar::Execute(void* data) {
  auto* item = static_cast<Item*>(data);
  // A press that cannot be posted does nothing; the host's click has no caller.
  Guarded(0, [&] {
    // Find the owning record, so that the deferred call can tell whether
    // it still stands when its turn comes.
    for (const auto& kept : item->owner->items_)
      if (kept.get() == item) {
        auto* pending = new PendingPress{kept};
        gHost.verdViewUI->PostDeferredCall(
            [](void* waiting) {
              std::unique_ptr<PendingPress> press(static_cast<PendingPress*>(waiting));
              if (const auto alive = press->item.lock()) {
                Item* button = static_cast<Item*>(alive.get());
                // The press runs from the event loop, which has no caller.
                Guarded(0, [&] {
                  button->owner->Press(*button);
                  return 0;
                });
              }
            },
            pending);
        break;
      }
    return 0;
  });
}

bool ScriptToolbar::Enabled(void* data) { return static_cast<Item*>(data)->enabled; }

}  // namespace vidadi
