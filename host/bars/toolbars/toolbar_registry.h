#pragma once
// The toolbars and tool buttons plug-ins made, as the host keeps them: the
// model behind VerdView's toolbar operations, which windows show and hear
// about. Main thread only.

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "verd_icons.h"
#include "verd_menus.h"
#include "verd_toolbars.h"
#include "verd_view_ui_table.h"

namespace verdant {

struct PluginToolbar;

/// A procedure with the data it was handed.
template <typename Proc>
struct BoundProc {
  Proc proc = nullptr;
  void* data = nullptr;
};

struct PluginToolButton {
  SXAtom name = kNullAtom;
  bool separator = false;
  std::string helpText;
  std::string label;
  std::int16_t labelPriority = 0;
  BoundProc<VerdToolButtonExecuteProc> execute;
  BoundProc<VerdToolButtonTestProc> enabled;
  BoundProc<VerdToolButtonTestProc> marked;
  BoundProc<VerdToolButtonTestProc> visible;
  std::optional<std::array<double, 3>> color;  // shown beside the text, RGB
  VerdIcon icon = nullptr;                     // the host's icon, or null
  // The last square icon it was given, for menus (see SquareIcon): given
  // icons are measured when a menu first asks, not at start.
  mutable VerdIcon squareIcon = nullptr;
  mutable std::vector<VerdIcon> unmeasuredIcons;  // given since, newest last
  PluginToolbar* owner = nullptr;                 // the toolbar it stands on, or null
  PluginToolbar* flyout = nullptr;                // the toolbar that drops down from it, or null
  VerdMenu dropMenu = nullptr;                    // a menu that drops down from it (held), or null
  std::function<void()> releaseDropMenu;          // gives the held menu back; set with it
  BoundProc<VerdViewButtonBuildProc> viewBuild;   // a face of the plug-in's views, when set
  std::vector<BoundProc<VerdToolButtonMenuProc>> menuProcs;  // fill its context menu

  /// The text it shows: its label, else its help text.
  const std::string& text() const { return label.empty() ? helpText : label; }
  /// The answers of its procedures; a missing one answers the default.
  void Execute() const;
  bool IsEnabled() const;
  bool IsMarked() const;
  bool IsVisible() const;
  /// Takes a new icon (not null) as the last one given.
  void NoteIcon(VerdIcon given);
  /// The last square icon given that is still live, or null.
  VerdIcon SquareIcon() const;
};

struct PluginToolbar {
  std::string name;
  std::string title;
  std::vector<PluginToolButton*> buttons;
  /// A joined toolbar shows the buttons of its parts, in order.
  std::vector<PluginToolbar*> parts;
  PluginToolbar* joinedInto = nullptr;
  BoundProc<VerdToolbarEnableProc> enabled;
  bool inPanel = false;       // shown by a panel above its list, not by the window
  bool hidden = false;        // the user hid it: the windows leave it out
  bool inMessageBar = false;  // shown inside documents' message bars, not as a window's row

  bool IsEnabled() const;
  /// The buttons it shows, its parts' for a joined toolbar.
  std::vector<PluginToolButton*> ShownButtons() const;
};

class ToolbarRegistry {
 public:
  /// What listeners hear: the toolbars changed shape, or only the answers
  /// of a button's procedures (null: of every button, and which toolbars
  /// the user hid).
  enum class Change { kShape, kState };
  using Listener = std::function<void(Change change, PluginToolButton* button)>;

  static ToolbarRegistry& Instance();

  PluginToolbar* FindToolbar(const std::string& name) const;
  /// kErrBadParameter for an empty or taken name.
  PluginToolbar* NewToolbar(const std::string& name, const std::string& title);
  PluginToolbar* NewJoinedToolbar(const std::string& name, const std::string& title,
                                  PluginToolbar* first, PluginToolbar* second);
  PluginToolButton* NewButton(SXAtom name, bool separator);
  void ReleaseButton(PluginToolButton* button);
  void AddButton(PluginToolbar* toolbar, PluginToolButton* button, std::int16_t position,
                 PluginToolButton* neighbour);
  void SetFlyout(PluginToolButton* button, PluginToolbar* flyout);

  /// A live handle's object; kErrBadParameter naming `what` for a stale one.
  PluginToolbar& ToolbarOf(VerdToolbar handle, const char* what) const;
  PluginToolButton& ButtonOf(VerdToolButton handle, const char* what) const;

  /// The toolbars that show on their own in a window, in the order made:
  /// neither parts, flyouts nor message bars', with at least one button to show.
  std::vector<PluginToolbar*> ShownToolbars() const;
  /// Whether the toolbar is some button's flyout.
  bool IsFlyout(const PluginToolbar* toolbar) const;
  /// Whether it shows in a window on its own: neither a part, a flyout
  /// nor a panel's.
  bool StandsAlone(const PluginToolbar* toolbar) const;
  /// Hides the toolbar in every window, or shows it again.
  void SetHidden(PluginToolbar& toolbar, bool hidden);
  /// The first button of that name on a toolbar that stands alone (in a
  /// window's row or a message bar), or in the flyout of one of its
  /// buttons; null when none is.
  PluginToolButton* FindButton(SXAtom name) const;
  /// The menus that drop down from buttons, of windows' toolbars and of
  /// panels', in the order the buttons were made.
  std::vector<VerdMenu> DropMenus() const;

  int AddListener(Listener listener);
  void RemoveListener(int id);
  void Tell(Change change, PluginToolButton* button = nullptr);

 private:
  std::vector<std::unique_ptr<PluginToolbar>> toolbars_;
  std::vector<std::unique_ptr<PluginToolButton>> buttons_;
  std::map<int, Listener> listeners_;
  int nextListener_ = 1;
};

}  // namespace verdant
