/*
 * Resolves a command name to something that can run and runs it, asking four places in a fixed
 * order: the window front's action, a menu bar item, a toolbar button, then the table of
 * registered commands. The first place that knows the name settles the outcome, so a disabled
 * match ends the search with kDisabled and does not fall through to a later place. The table and
 * the front are process-wide statics, built at first use.
 */
#include "host_commands.h"

#include <QAction>

#include <map>

#include "atom_table.h"
#include "host_menubar.h"
#include "toolbar_registry.h"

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

}  // namespace

void RegisterHostCommand(const std::string& name, HostCommand command) {
  // A second registration under the same name replaces the first.
  Registered()[name] = std::move(command);
}

void UnregisterHostCommand(const std::string& name) { Registered().erase(name); }

void SetWindowCommandFront(WindowCommandFront front) { Front() = std::move(front); }

bool IsViewerDocumentOpen(void* document) {
  // With no front set, or one without isOpen, no document counts as open.
  return document != nullptr && Front().isOpen && Front().isOpen(document);
}

CommandOutcome RunNamedCommand(const std::string& name) {
  if (Front().command)
    if (QAction* action = Front().command(name)) return RunAction(*action);
  if (HostMenuItem* item = HostMenubar::Instance().FindItem(name)) {
    // Held while it runs: the command may take its own item away.
    item->Retain();
    struct Release {
      HostMenuItem* item;
      ~Release() { item->Release(); }
    } release{item};
    return item->Run() ? CommandOutcome::kRan : CommandOutcome::kDisabled;
  }
  if (const PluginToolButton* button = ToolbarRegistry::Instance().FindButton(FindAtom(name))) {
    if (!button->IsVisible() || !button->IsEnabled()) return CommandOutcome::kDisabled;
    button->Execute();
    return CommandOutcome::kRan;
  }
  const auto found = Registered().find(name);
  if (found == Registered().end()) return CommandOutcome::kUnknown;
  const HostCommand command = found->second;  // the command may unregister itself
  // A missing enabled callback counts as enabled, and a command without run still reports kRan.
  if (command.enabled && !command.enabled()) return CommandOutcome::kDisabled;
  if (command.run) command.run();
  return CommandOutcome::kRan;
}

}  // namespace verdant
