#include "tracker/feedui/initiate_tasks_controller.h"

#include <string>

#include "core/files/local_urls.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/icons/state_icons.h"
#include "core/text/string_resources.h"
#include "tracker/feedui/feed_ui_registry.h"
#include "ui/menus/menu_builders.h"
#include "ui/menus/menu_holds.h"

namespace vidadi {

namespace {

constexpr const char* kButtonName = "SOAP:OrgButton";
constexpr const char* kMenuItemName = "SOAP:OrgMenuItem";
constexpr const char* kTaskMenuName = "SOAP:OrgMenu";
constexpr const char* kIconName = "C_SendforReview_Md_N.png";
/// The label shows beside the icon.
constexpr std::int16_t kLabelPriority = 1000;
constexpr std::size_t kTextSize = 258;

InitiateTasksController* gController = nullptr;

const VerdViewTable& View() { return *gHost.verdView.table; }
const VerdViewUserInterfaceTable& UI() { return *gHost.verdViewUI.table; }

std::string TextOf(StringId id) {
  char buffer[kTextSize] = {};
  CopyLocalizedString(id, buffer, sizeof buffer);
  return buffer;
}

VerdCallback Wrapped(VerdProc proc) { return gHost.core->WrapCallback(gHost.extension, proc); }

/// Empties a menu of our copies. Only this level: a copy shares its
/// driver's sub-menu, which must keep its items.
void EmptyMenu(VerdMenu menu) {
  while (View().MenuItemCount(menu) > 0) {
    const StMenuItemHold item(View().AcquireMenuItemByIndex(menu, 0));
    View().RemoveMenuItem(item.get());
  }
}

/// Runs body with the selected document current for scripts and its alerts
/// belonging to it; the brackets close also when body raises, and the
/// error then passes on. False, running nothing, without such a document.
template <typename Body>
bool WithSelectedDoc(Body&& body) {
  PDDoc doc = nullptr;
  if (!InitiateTasksController::GetSelectedDoc(&doc) || doc == nullptr) return false;
  UI().BeginAlertScope(View().DocOfPDDoc(doc));
  const std::int32_t error = CatchHostError([&] {
    gHost.qshft->PushDocContext(doc);
    const std::int32_t inner = CatchHostError(body);
    gHost.qshft->PopDocContext(doc);
    Reraise(inner);
  });
  UI().EndAlertScope();
  Reraise(error);
  return true;
}

}  // namespace

InitiateTasksController& InitiateTasksController::Create() {
  if (gController == nullptr) gController = new InitiateTasksController;
  return *gController;
}

InitiateTasksController* InitiateTasksController::Instance() { return gController; }

InitiateTasksController::InitiateTasksController()
    : provider_{sizeof(VerdOrganizerProvider), &AddToolButton, &AddMenuItem} {}

void InitiateTasksController::RegisterWithOrganizer() {
  UI().RegisterOrganizerProvider(&provider_, this);
}

void InitiateTasksController::AddToolButton(VerdToolbar toolbar, void* data) {
  const VerdToolButton button = View().NewToolButton(gHost.core->InternAtom(kButtonName), false);
  if (const VerdIcon icon = GetCachedIcon(kIconName)) View().SetToolButtonIcon(button, icon);
  View().SetToolButtonLabel(button, TextOf(IDS_INITIATE_TASK_LABEL).c_str(), kLabelPriority);
  View().SetToolButtonHelpText(button, TextOf(IDS_INITIATE_TASK_HELP_TEXT).c_str());
  View().SetToolButtonEnableProc(button, &IsButtonEnabled, nullptr);
  // A placeholder until the menu first opens and its items are made.
  const StMenuHold drop(View().NewMenu("dummy", "dummy", gHost.extension));
  {
    const StMenuItemHold placeholder(View().NewMenuItem("dummyItem", "dummyItem", nullptr, false, 0,
                                                        0, nullptr, gHost.extension));
    View().AddMenuItem(drop.get(), placeholder.get(), kVerdMenuEnd);
  }
  UI().AttachToolButtonMenu(button, drop.get());
  UI().SetMenuWillShowProc(drop.get(), &PrepareDropMenu, data);
  View().AddToolbarButton(toolbar, button, kVerdToolbarAfter, nullptr);
}

void InitiateTasksController::AddMenuItem(VerdMenu menu, void* data) {
  auto& self = *static_cast<InitiateTasksController*>(data);
  const StMenuHold tasks(self.BuildTaskMenu(self.menuItems_));
  const StMenuItemHold item(View().NewMenuItem(TextOf(IDS_INITIATE_TASK_LABEL).c_str(),
                                               kMenuItemName, tasks.get(), false, 0, 0, nullptr,
                                               gHost.extension));
  // Made anew as it opens, like the button's: a driver registered later
  // shows up there too.
  UI().SetMenuWillShowProc(tasks.get(), &PrepareSubmenu, data);
  View().AddMenuItem(menu, item.get(), kVerdMenuEnd);
}

bool InitiateTasksController::IsButtonEnabled(void*) {
  // Asked at every update of the toolbar: an error here only greys the button, not a failure to
  // repeat in the log.
  return Guarded(false, [] { return GetSelectedDoc(nullptr); });
}

void InitiateTasksController::PrepareDropMenu(VerdMenu menu, void* data) {
  auto& self = *static_cast<InitiateTasksController*>(data);
  self.Refill(menu, self.buttonItems_);
}

void InitiateTasksController::PrepareSubmenu(VerdMenu menu, void* data) {
  auto& self = *static_cast<InitiateTasksController*>(data);
  self.Refill(menu, self.menuItems_);
}

void InitiateTasksController::Refill(VerdMenu menu, std::vector<VerdMenuItem>& held) {
  // The old copies go before the driver items they name are let go.
  EmptyMenu(menu);
  const StMenuHold tasks(BuildTaskMenu(held));
  CopyMenuItems(menu, tasks.get(), kVerdMenuEnd);
}

VerdMenu InitiateTasksController::BuildTaskMenu(std::vector<VerdMenuItem>& held) {
  // Script drivers need the engine.
  gHost.qshft->GetAppEngine();
  for (VerdMenuItem item : held) View().ReleaseMenuItem(item);
  held.clear();
  static const VerdCallback run = Wrapped(ToVerdProc(&RunTask));
  static const VerdCallback enabled = Wrapped(ToVerdProc(&IsTaskEnabled));
  const VerdMenu menu = View().NewMenu("OrgMenu", kTaskMenuName, gHost.extension);
  const std::int32_t error = CatchHostError([&] {
    FeedUIRegistry& registry = FeedUIRegistry::Instance();
    for (const std::string& name : registry.GetNames()) {
      if (!IsLocalOrUrnUrl(name)) continue;
      const StMenuHold offered(registry.Get(name).GetInitiateMenu());
      if (offered.get() == nullptr) continue;
      const std::int32_t count = View().MenuItemCount(offered.get());
      for (std::int32_t i = 0; i < count; ++i) {
        const VerdMenuItem driverItem = View().AcquireMenuItemByIndex(offered.get(), i);
        held.push_back(driverItem);
        const StMenuItemHold task(View().CopyMenuItem(driverItem));
        View().SetMenuItemExecuteProc(task.get(), run, driverItem);
        View().SetMenuItemEnableProc(task.get(), enabled, driverItem);
        View().AddMenuItem(menu, task.get(), kVerdMenuEnd);
      }
    }
  });
  if (error != 0) View().ReleaseMenu(menu);
  Reraise(error);
  return menu;
}

bool InitiateTasksController::GetSelectedDoc(PDDoc* out) {
  VerdOrganizerSelection selection{sizeof(VerdOrganizerSelection), nullptr, 0};
  if (!UI().GetOrganizerSelection(&selection)) return false;
  bool found = false;
  const std::int32_t error = CatchHostError([&] {
    if (selection.entries == nullptr || selection.count != 1) return;
    const VerdOrganizerEntry entry = selection.entries[0];
    if (!UI().IsOrganizerEntryDocument(entry) || UI().IsOrganizerEntryUnavailable(entry)) return;
    if (out != nullptr) *out = UI().OrganizerEntryDoc(entry);
    found = true;
  });
  UI().ReleaseOrganizerSelection(&selection);
  Reraise(error);
  return found;
}

void InitiateTasksController::RunTask(void* driverItem) {
  WithSelectedDoc([&] { View().ExecuteMenuItem(static_cast<VerdMenuItem>(driverItem)); });
}

bool InitiateTasksController::IsTaskEnabled(void* driverItem) {
  bool enabled = false;
  WithSelectedDoc(
      [&] { enabled = View().IsMenuItemEnabled(static_cast<VerdMenuItem>(driverItem)); });
  return enabled;
}

}  // namespace vidadi
