#include "host/bars/menus/host_commands.h"

#include <QAction>

#include <map>
#include <optional>
#include <set>
#include <vector>

#include "host/bars/menus/host_menubar.h"
#include "host/bars/menus/menu_will_show.h"
#include "host/bars/toolbars/toolbar_registry.h"
#include "host/records/batch_viewer_doc.h"
#include "host/runtime/core/atom_table.h"
#include "host/runtime/core/host_errors.h"

namespace verdant {

namespace {

std::map<std::string, HostCommand>& Registered() {
  static std::map<std::string, HostCommand> commands;
  return commands;
}

WindowCommandFront& Front() {
  static WindowCommandFront front;
  return front;
}

CommandOutcome RunAction(QAction& action) {
  if (!action.isEnabled() || !action.isVisible()) return CommandOutcome::kDisabled;
  action.trigger();
  return CommandOutcome::kRan;
}

/// The menus whose items are commands: the menu bar's, then those that
/// drop down from tool buttons.
std::vector<HostMenu*> CommandMenus() {
  std::vector<HostMenu*> menus = HostMenubar::Instance().menus();
  for (const VerdMenu menu : ToolbarRegistry::Instance().DropMenus())
    menus.push_back(&HostMenu::FromHandle(menu, "finding a command"));
  return menus;
}

/// The item of that name in the menus of commands, or null.
HostMenuItem* FindCommandItem(const std::string& name) {
  for (const HostMenu* menu : CommandMenus())
    if (HostMenuItem* found = menu->FindItem(name)) return found;
  return nullptr;
}

/// Runs every command menu's procedure that fills it as it opens, and
/// those of the submenus found then, as if each were opened once.
void FillMenusAsOpening() {
  // Held until all ran: a procedure may drop a menu another one still
  // lists, and a freed menu's address may come back for a new one.
  struct Held {
    std::vector<HostMenu*> menus;
    ~Held() {
      for (HostMenu* menu : menus) menu->Release();
    }
  } held;
  std::set<const HostMenu*> seen;
  const auto hold = [&](HostMenu* menu) {
    if (!seen.insert(menu).second) return;
    menu->Retain();
    held.menus.push_back(menu);
  };
  for (HostMenu* menu : CommandMenus()) hold(menu);
  for (std::size_t i = 0; i < held.menus.size(); ++i) {
    HostMenu* menu = held.menus[i];
    RunMenuWillShow(menu->handle());
    for (const HostMenuItem* item : menu->items())
      if (item->submenu() != nullptr) hold(item->submenu());
  }
}

}  // namespace

void RegisterHostCommand(const std::string& name, HostCommand command) {
  Registered()[name] = std::move(command);
}

void UnregisterHostCommand(const std::string& name) { Registered().erase(name); }

void SetWindowCommandFront(WindowCommandFront front) { Front() = std::move(front); }

bool IsViewerDocumentOpen(void* document) {
  if (document != nullptr && document == BatchViewerDoc()) return true;
  return document != nullptr && Front().isOpen && Front().isOpen(document);
}

namespace {

/// What running the command of that name came to; nothing when no command
/// has the name.
std::optional<CommandOutcome> RunFound(const std::string& name) {
  if (Front().command)
    if (QAction* action = Front().command(name)) return RunAction(*action);
  if (HostMenuItem* item = FindCommandItem(name)) {
    // Held while it runs: the command may take its own item away.
    item->Retain();
    struct Release {
      HostMenuItem* item;
      ~Release() { item->Release(); }
    } release{item};
    return item->Run() ? CommandOutcome::kRan : CommandOutcome::kDisabled;
  }
  if (const PluginToolButton* button = ToolbarRegistry::Instance().FindButton(FindAtom(name))) {
    // Without a window, a batch run's document is the front one for the
    // button, as the window's document is for its own.
    const StBatchDocActive front;
    if (!button->IsVisible() || !button->IsEnabled()) return CommandOutcome::kDisabled;
    button->Execute();
    return CommandOutcome::kRan;
  }
  const auto found = Registered().find(name);
  if (found == Registered().end()) return std::nullopt;
  const HostCommand command = found->second;  // the command may unregister itself
  if (command.enabled && !command.enabled()) return CommandOutcome::kDisabled;
  if (command.run) command.run();
  return CommandOutcome::kRan;
}

}  // namespace

CommandOutcome RunNamedCommand(const std::string& name) {
  if (const auto outcome = RunFound(name)) return *outcome;
  // A script may name an item of a menu that fills itself as it opens
  // before anyone opened it.
  FillMenusAsOpening();
  return RunFound(name).value_or(CommandOutcome::kUnknown);
}

namespace {
std::function<void(const std::string&)>& LinkOpener() {
  static std::function<void(const std::string&)> opener;
  return opener;
}
}  // namespace

void SetLinkOpener(std::function<void(const std::string& link)> opener) {
  LinkOpener() = std::move(opener);
}

void OpenLink(const std::string& link) {
  if (!LinkOpener()) RaiseError(kErrBadParameter, "no command takes links");
  LinkOpener()(link);
}

}  // namespace verdant
