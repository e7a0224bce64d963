/*
 * Carries out calls on toolbars and tool buttons that arrive as opaque handles. A handle is the
 * registry object's own pointer cast to another type, and ButtonOf or ToolbarOf turns it back
 * before the object is touched. Setters write into that object and then Tell the registry's
 * listeners: on kState PluginToolbarView asks the buttons again, on kShape it builds its toolbars
 * anew. The calls about the active tool go to the installed ToolChooser instead.
 */
#include "host/bars/toolbars/toolbar_ops.h"

#include <string>

#include "host/bars/toolbars/tool_choice.h"
#include "host/bars/toolbars/toolbar_registry.h"
#include "host/icons/host_icons.h"
#include "host/runtime/core/atom_table.h"
#include "host/runtime/core/host_errors.h"

namespace verdant::toolbar_ops {

namespace {

ToolbarRegistry& Registry() { return ToolbarRegistry::Instance(); }

// A null pointer stays a null handle, so a toolbar that FindToolbar does not find reaches the
// caller as null.
VerdToolbar HandleOf(PluginToolbar* toolbar) { return reinterpret_cast<VerdToolbar>(toolbar); }
VerdToolButton HandleOf(PluginToolButton* button) {
  return reinterpret_cast<VerdToolButton>(button);
}

// Building a std::string from a null pointer is undefined, so a text left out becomes an empty one
// here.
std::string TextOf(const char* text) { return text != nullptr ? text : ""; }

const char* Required(const char* name, const char* what) {
  if (name == nullptr) RaiseError(kErrBadParameter, std::string(what) + ": no name given");
  return name;
}

/// Sets a procedure and lets the windows show its answer.
template <typename Proc>
void Bind(VerdToolButton handle, BoundProc<Proc> PluginToolButton::*member, Proc proc, void* data,
          const char* what) {
  PluginToolButton& button = Registry().ButtonOf(handle, what);
  // Procedure and data are replaced as a pair, so a new procedure never runs with the data of the
  // old one.
  button.*member = BoundProc<Proc>{proc, data};
  // Naming the button limits the refresh to the entries that show it.
  Registry().Tell(ToolbarRegistry::Change::kState, &button);
}

}  // namespace

VerdToolbar GetToolbarByName(const char* name) {
  return HandleOf(Registry().FindToolbar(Required(name, "finding a toolbar")));
}

VerdToolbar NewToolbar(const char* name, const char* title) {
  return GuardHostOp("making a toolbar", [&] {
    return HandleOf(Registry().NewToolbar(Required(name, "making a toolbar"), TextOf(title)));
  });
}

VerdToolButton NewToolButton(SXAtom name, bool separator) {
  return GuardHostOp("making a tool button",
                     [&] { return HandleOf(Registry().NewButton(name, separator)); });
}

VerdToolButton NewViewToolButton(SXAtom name, VerdViewButtonBuildProc build, void* data) {
  return GuardHostOp("making a view tool button", [&] {
    // Checked before NewButton, so a refused call leaves no half-made button in the registry.
    if (build == nullptr)
      RaiseError(kErrBadParameter, "making a view tool button: no procedure builds its views");
    PluginToolButton* button = Registry().NewButton(name, false);
    // A button with this procedure gets a widget from the view's face maker in place of an
    // ordinary action.
    button->viewBuild = {build, data};
    return HandleOf(button);
  });
}

void ReleaseToolButton(VerdToolButton button) {
  Registry().ReleaseButton(&Registry().ButtonOf(button, "releasing a tool button"));
}

void AddToolButtonMenuProc(VerdToolButton handle, VerdToolButtonMenuProc proc, void* data) {
  PluginToolButton& button = Registry().ButtonOf(handle, "adding a button's menu procedure");
  if (proc == nullptr)
    RaiseError(kErrBadParameter, "adding a button's menu procedure: no procedure given");
  // Procedure and data together identify an entry. Adding P with A, P with B and P with A again
  // leaves two entries, so the context menu is not filled twice by the same pair.
  for (const auto& bound : button.menuProcs)
    if (bound.proc == proc && bound.data == data) return;
  button.menuProcs.push_back({proc, data});
}

void RemoveToolButtonMenuProc(VerdToolButton handle, VerdToolButtonMenuProc proc, void* data) {
  PluginToolButton& button = Registry().ButtonOf(handle, "removing a button's menu procedure");
  // Both halves must match; a pair that was not added changes nothing. ShowContextMenu walks a
  // copy of the list, so a procedure may remove itself while it fills the menu.
  std::erase_if(button.menuProcs,
                [&](const auto& bound) { return bound.proc == proc && bound.data == data; });
}

void SetToolButtonExecuteProc(VerdToolButton button, VerdToolButtonExecuteProc proc, void* data) {
  Bind(button, &PluginToolButton::execute, proc, data, "setting a button's execute procedure");
}

void SetToolButtonEnableProc(VerdToolButton button, VerdToolButtonTestProc proc, void* data) {
  Bind(button, &PluginToolButton::enabled, proc, data, "setting a button's enable procedure");
}

void SetToolButtonMarkedProc(VerdToolButton button, VerdToolButtonTestProc proc, void* data) {
  Bind(button, &PluginToolButton::marked, proc, data, "setting a button's marked procedure");
}

void SetToolButtonVisibleProc(VerdToolButton button, VerdToolButtonTestProc proc, void* data) {
  Bind(button, &PluginToolButton::visible, proc, data, "setting a button's visible procedure");
}

void SetToolButtonHelpText(VerdToolButton handle, const char* text) {
  PluginToolButton& button = Registry().ButtonOf(handle, "setting a button's help text");
  button.helpText = TextOf(text);
  // The view sets the tip only when it makes the action, and RefreshOne leaves it alone, so kState
  // would not show the new text.
  Registry().Tell(ToolbarRegistry::Change::kShape);
}

void SetToolButtonLabel(VerdToolButton handle, const char* label, std::int16_t priority) {
  PluginToolButton& button = Registry().ButtonOf(handle, "setting a button's label");
  button.label = TextOf(label);
  button.labelPriority = priority;
  // As with the help text, the label is read when the action is made, so the toolbars have to be
  // built again.
  Registry().Tell(ToolbarRegistry::Change::kShape);
}

VerdToolButton FindToolbarButton(VerdToolbar handle, SXAtom name) {
  // The search covers ShownButtons only: a button left out of that list gives null, just as an
  // unknown name does.
  const PluginToolbar& toolbar = Registry().ToolbarOf(handle, "finding a button on a toolbar");
  for (PluginToolButton* button : toolbar.ShownButtons())
    if (button->name == name) return HandleOf(button);
  return nullptr;
}

void AddToolbarButton(VerdToolbar toolbar, VerdToolButton button, std::int16_t position,
                      VerdToolButton neighbour) {
  constexpr const char* kWhat = "adding a button to a toolbar";
  // A null neighbour is passed on as no neighbour; any other handle has to resolve to a button
  // first.
  PluginToolButton* beside =
      neighbour != nullptr ? &Registry().ButtonOf(neighbour, kWhat) : nullptr;
  Registry().AddButton(&Registry().ToolbarOf(toolbar, kWhat), &Registry().ButtonOf(button, kWhat),
                       position, beside);
}

void SetToolButtonFlyout(VerdToolButton button, VerdToolbar flyout) {
  constexpr const char* kWhat = "giving a button a flyout";
  PluginToolbar* below = flyout != nullptr ? &Registry().ToolbarOf(flyout, kWhat) : nullptr;
  Registry().SetFlyout(&Registry().ButtonOf(button, kWhat), below);
}

void SetToolButtonColor(VerdToolButton handle, const double* rgb) {
  PluginToolButton& button = Registry().ButtonOf(handle, "setting a button's color");
  button.color.reset();
  // A null rgb takes the colour away, and with it the bar or swatch that IconFor draws.
  if (rgb != nullptr) {
    // The test is written as a negation so that NaN is refused too: its comparisons are false,
    // which makes the whole condition true. 0 and 1 themselves pass, 1.2 does not.
    for (int i = 0; i < 3; ++i)
      if (!(rgb[i] >= 0 && rgb[i] <= 1))
        RaiseError(kErrBadParameter, "setting a button's color: a component is not within 0 to 1");
    button.color = std::array<double, 3>{rgb[0], rgb[1], rgb[2]};
  }
  Registry().Tell(ToolbarRegistry::Change::kState, &button);
}

void SetToolbarShown(VerdToolbar handle, bool shown) {
  // A joined toolbar is shown or hidden as a whole. With A joined into B and B into C, a call for
  // A climbs to C and sets the hidden state there.
  PluginToolbar* toolbar = &Registry().ToolbarOf(handle, "showing a toolbar");
  while (toolbar->joinedInto != nullptr) toolbar = toolbar->joinedInto;
  Registry().SetHidden(*toolbar, !shown);
}

void SetToolButtonIcon(VerdToolButton handle, VerdIcon icon) {
  PluginToolButton& button = Registry().ButtonOf(handle, "setting a button's icon");
  // With a null icon IconFor falls back to a square of the button's colour, or to no icon when it
  // has none.
  button.icon = icon;
  // A picture of what the tool makes (a stamp) replaces the tool's own;
  // a menu still shows the latter.
  if (icon != nullptr) button.NoteIcon(icon);
  Registry().Tell(ToolbarRegistry::Change::kState, &button);
}

VerdIcon ToolButtonIcon(VerdToolButton handle) {
  return Registry().ButtonOf(handle, "reading a button's icon").icon;
}

void RefreshToolButton(VerdToolButton handle) {
  // Nothing in the button changes; the notice alone makes the view call its procedures again, for
  // a plug-in whose answers have changed.
  Registry().Tell(ToolbarRegistry::Change::kState,
                  &Registry().ButtonOf(handle, "refreshing a tool button"));
}

void SetToolbarEnableProc(VerdToolbar handle, VerdToolbarEnableProc proc, void* data) {
  PluginToolbar& toolbar = Registry().ToolbarOf(handle, "setting a toolbar's enable procedure");
  toolbar.enabled = BoundProc<VerdToolbarEnableProc>{proc, data};
  // No button is named because the toolbar's answer is combined with each button's own, so all of
  // them have to be refreshed.
  Registry().Tell(ToolbarRegistry::Change::kState);
}

VerdToolbar NewJoinedToolbar(const char* name, const char* title, VerdToolbar first,
                             VerdToolbar second) {
  constexpr const char* kWhat = "joining toolbars";
  return GuardHostOp(kWhat, [&] {
    return HandleOf(Registry().NewJoinedToolbar(Required(name, kWhat), TextOf(title),
                                                &Registry().ToolbarOf(first, kWhat),
                                                &Registry().ToolbarOf(second, kWhat)));
  });
}

SXAtom PreviousToolType() {
  const ToolChooser* chooser = CurrentToolChooser();
  const std::string name = chooser != nullptr ? chooser->PreviousName() : std::string();
  // No chooser and no earlier tool look the same to the caller: both give kNullAtom.
  return name.empty() ? kNullAtom : InternAtom(name);
}

bool ActivateToolOfType(SXAtom type, bool persistent) {
  ToolChooser* chooser = CurrentToolChooser();
  const char* name = AtomText(type);
  // Gives false where ChooseTool would raise an error. The name is tested before the call because
  // Choose takes a std::string, which must not be built from null.
  return chooser != nullptr && name != nullptr && chooser->Choose(name, persistent);
}

}  // namespace verdant::toolbar_ops
