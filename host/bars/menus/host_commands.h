#pragma once
// Commands by name, as app.runCommand reaches them: the front window's own
// menu items and buttons, the plug-ins' menu items (of the menu bar and of
// tool buttons' drop-down menus) and tool buttons, and
// commands that other parts of the viewer register. Main thread only.

#include <functional>
#include <string>

class QAction;

namespace verdant {

/// A command registered by name.
struct HostCommand {
  std::function<void()> run;
  /// Null: always enabled.
  std::function<bool()> enabled;
};

/// Adds (or replaces) a command; a name of a menu item or a window command
/// is found first.
void RegisterHostCommand(const std::string& name, HostCommand command);
void UnregisterHostCommand(const std::string& name);

/// What the window mode tells the commands: the front window's command of
/// a name (null when it has none).
struct WindowCommandFront {
  std::function<QAction*(const std::string& name)> command;
  /// Whether a viewer document is open in a window (and not closing).
  std::function<bool(void*)> isOpen;
};
/// Installs the front (an empty one removes it); the window mode does.
void SetWindowCommandFront(WindowCommandFront front);
bool IsViewerDocumentOpen(void* document);

enum class CommandOutcome { kRan, kDisabled, kUnknown };

/// Runs the command of that name when it is enabled. Host errors of the
/// command itself pass on.
CommandOutcome RunNamedCommand(const std::string& name);

/// Opens a "verdant:" link (command_links.h); the command registry installs
/// the opener with its first handler. Without one no command takes links:
/// kErrBadParameter.
void SetLinkOpener(std::function<void(const std::string& link)> opener);
void OpenLink(const std::string& link);

}  // namespace verdant
