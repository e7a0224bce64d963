#include "ui/menus/state_model_items.h"

#include <cstring>
#include <string>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/text/host_memory.h"
#include "core/text/host_text.h"
#include "ui/menus/menu_holds.h"

namespace vidadi {

namespace {

constexpr std::int16_t kAskedFromMenu = 1;

/// Wraps a procedure for the host, as menu items are.
VerdCallback Wrap(VerdMenuItemExecuteProc proc) {
  return proc == nullptr ? nullptr : gHost.core->WrapCallback(gHost.extension, ToVerdProc(proc));
}
VerdCallback Wrap(VerdMenuItemComputeProc proc) {
  return proc == nullptr ? nullptr : gHost.core->WrapCallback(gHost.extension, ToVerdProc(proc));
}

std::string Utf8Of(const CHostText& text) {
  std::size_t count = 0;
  const CHostBlock bytes(text.CopyBytes(&count, HostTextForm::kUnicode, kUnicodeUTF8));
  return bytes.get() == nullptr ? std::string() : std::string(bytes.get(), count);
}

std::string TrimmedName(SXAtom atom) {
  const char* utf8 = gHost.core->AtomText(atom);
  CHostText name(utf8, std::strlen(utf8), kUnicodeUTF8);
  name.TrimWhitespace(false);
  return Utf8Of(name);
}

bool Included(const StateModel& model, SXAtom state, PrivacyEditProc test, std::uint32_t flags) {
  if (test != nullptr)
    return test(model.name(), static_cast<std::uintptr_t>(state), model.hidden() ? 1 : 0,
                kAskedFromMenu, flags);
  return !model.hidden() || (flags & kStateItemsWithHidden) != 0;
}

void AddItem(VerdMenu menu, const std::string& title, const std::string& name,
             StateItemRecord* record, const MenuItemProcs& procs) {
  const VerdViewTable& view = *gHost.verdView.table;
  const StMenuItemHold item(view.NewMenuItem(title.c_str(), name.c_str(), nullptr, false, 0, 0,
                                             nullptr, gHost.extension));
  if (procs.execute != nullptr)
    view.SetMenuItemExecuteProc(item.get(), Wrap(procs.execute), record);
  if (procs.enable != nullptr) view.SetMenuItemEnableProc(item.get(), Wrap(procs.enable), record);
  if (procs.marked != nullptr) view.SetMenuItemMarkedProc(item.get(), Wrap(procs.marked), record);
  view.AddMenuItem(menu, item.get(), kVerdMenuEnd);
}

}  // namespace

StateItemRecord* StateItemBlocks::Add(SXAtom state, SXAtom model, void* owner) {
  auto* record = static_cast<StateItemRecord*>(HostCalloc(1, sizeof(StateItemRecord)));
  blocks_.push_back(record);
  *record = {state, model, owner};
  return record;
}

void StateItemBlocks::Free() {
  for (StateItemRecord* record : blocks_) HostFree(record);
  blocks_.clear();
}

void BuildStateModelItems(VerdMenu menu, StateItemBlocks& records, const MenuItemProcs& procs,
                          void* owner, std::uint32_t flags, PrivacyEditProc test) {
  CVXCommentAccess* collab = CVXCommentAccess::Get();
  if (collab == nullptr || collab->StateModels().empty()) return;
  std::vector<StateModel*> included;
  for (auto& [name, model] : collab->StateModels())
    if (Included(model, kWholeModel, test, flags)) included.push_back(&model);
  records.Free();
  const VerdViewTable& view = *gHost.verdView.table;
  for (StateModel* model : included) {
    const std::string title = Utf8Of(model->uiName());
    const std::string name = TrimmedName(model->name());
    if (title.empty() || name.empty()) continue;
    const bool flat =
        model->stateList().size() == 1 || (flags & kStateItemsFlat) != 0 || included.size() == 1;
    const StMenuHold submenu(flat ? nullptr
                                  : view.NewMenu(title.c_str(), name.c_str(), gHost.extension));
    const VerdMenu into = flat ? menu : submenu.get();
    if ((flags & kStateItemsPerModel) != 0) {
      AddItem(into, title, name, records.Add(kWholeModel, model->name(), owner), procs);
    } else {
      for (SXAtom state : model->stateList()) {
        if (!Included(*model, state, test, flags)) continue;
        AddItem(into, Utf8Of(model->GetCAggStringAt(state)), gHost.core->AtomText(state),
                records.Add(state, model->name(), owner), procs);
      }
    }
    if (flat) continue;
    const StMenuItemHold item(view.NewMenuItem(title.c_str(), name.c_str(), submenu.get(), false, 0,
                                               0, nullptr, gHost.extension));
    view.AddMenuItem(menu, item.get(), kVerdMenuEnd);
  }
}

}  // namespace vidadi
