/*
 * Keeps plug-ins' toolbars and buttons and tells listeners when they change. The registry owns
 * both kinds of object through unique pointers, so their addresses stay put while the lists grow
 * and can serve as handles; toolbars and buttons refer to each other by plain pointers. Changes of
 * layout end in Tell with kShape, after which listeners can read the model again. Whether a
 * toolbar stands alone is not stored but worked out from its joins, panel flag and flyout use.
 */
#include "host/bars/toolbars/toolbar_registry.h"

#include <algorithm>

#include "host/icons/host_icons.h"
#include "host/runtime/core/host_errors.h"

namespace verdant {

namespace {

constexpr std::size_t kMostUnmeasuredIcons = 8;

template <typename Proc>
bool Ask(const BoundProc<Proc>& bound, bool fallback) {
  return bound.proc != nullptr ? bound.proc(bound.data) : fallback;
}

// Leaves the telling to the caller, so that a move from one toolbar to another is heard once, when
// it is complete.
void TakeOff(PluginToolButton* button) {
  if (button->owner == nullptr) return;
  auto& row = button->owner->buttons;
  row.erase(std::remove(row.begin(), row.end(), button), row.end());
  button->owner = nullptr;
}

}  // namespace

void PluginToolButton::Execute() const {
  if (execute.proc != nullptr) execute.proc(execute.data);
}
bool PluginToolButton::IsEnabled() const { return Ask(enabled, true); }
bool PluginToolButton::IsMarked() const { return Ask(marked, false); }
bool PluginToolButton::IsVisible() const { return Ask(visible, true); }

void PluginToolButton::NoteIcon(VerdIcon given) {
  unmeasuredIcons.push_back(given);
  // A button whose picture changes often (a stamp tool) keeps few waiting.
  if (unmeasuredIcons.size() > kMostUnmeasuredIcons) (void)SquareIcon();
}

VerdIcon PluginToolButton::SquareIcon() const {
  // Oldest first, so the newest square icon wins: after 16x16, 32x32 and 24x16 the 32x32 one is
  // kept. Without a new square one the earlier choice stands.
  for (const VerdIcon given : unmeasuredIcons) {
    if (!IsLiveIcon(given)) continue;  // released before it was measured
    std::int32_t width = 0, height = 0;
    IconSize(given, &width, &height);
    if (width == height) squareIcon = given;
  }
  unmeasuredIcons.clear();
  // The kept icon may have been released since it was measured, so it is checked again on every
  // call.
  return IsLiveIcon(squareIcon) ? squareIcon : nullptr;
}

bool PluginToolbar::IsEnabled() const { return Ask(enabled, true); }

std::vector<PluginToolButton*> PluginToolbar::ShownButtons() const {
  // One level is enough, since NewJoinedToolbar refuses a part that is itself joined.
  if (parts.empty()) return buttons;
  std::vector<PluginToolButton*> all;
  for (const PluginToolbar* part : parts)
    all.insert(all.end(), part->buttons.begin(), part->buttons.end());
  return all;
}

ToolbarRegistry& ToolbarRegistry::Instance() {
  static ToolbarRegistry registry;
  return registry;
}

PluginToolbar* ToolbarRegistry::FindToolbar(const std::string& name) const {
  for (const auto& toolbar : toolbars_)
    if (toolbar->name == name) return toolbar.get();
  return nullptr;
}

PluginToolbar* ToolbarRegistry::NewToolbar(const std::string& name, const std::string& title) {
  if (name.empty()) RaiseError(kErrBadParameter, "making a toolbar: it has no name");
  if (FindToolbar(name) != nullptr)
    RaiseError(kErrBadParameter, "making the toolbar \"" + name + "\": the name is taken");
  toolbars_.push_back(std::make_unique<PluginToolbar>());
  PluginToolbar* toolbar = toolbars_.back().get();
  toolbar->name = name;
  toolbar->title = title;
  Tell(Change::kShape);
  return toolbar;
}

PluginToolbar* ToolbarRegistry::NewJoinedToolbar(const std::string& name, const std::string& title,
                                                 PluginToolbar* first, PluginToolbar* second) {
  // Both parts are checked before anything is made, so a refused join leaves no empty toolbar
  // behind.
  for (PluginToolbar* part : {first, second}) {
    if (part->joinedInto != nullptr || !part->parts.empty())
      RaiseError(kErrBadParameter, "joining the toolbar \"" + part->name + "\" into \"" + name +
                                       "\": it is joined already");
  }
  if (first == second) RaiseError(kErrBadParameter, "joining \"" + first->name + "\" with itself");
  PluginToolbar* joined = NewToolbar(name, title);
  joined->parts = {first, second};
  first->joinedInto = second->joinedInto = joined;
  // NewToolbar has already told listeners of a toolbar without buttons; this second call lets them
  // see the parts in it.
  Tell(Change::kShape);
  return joined;
}

// Tells no one, as the button stands on no toolbar until AddButton places it. Separators need a
// name too.
PluginToolButton* ToolbarRegistry::NewButton(SXAtom name, bool separator) {
  if (name == kNullAtom) RaiseError(kErrBadParameter, "making a tool button: it has no name");
  buttons_.push_back(std::make_unique<PluginToolButton>());
  PluginToolButton* button = buttons_.back().get();
  button->name = name;
  button->separator = separator;
  return button;
}

void ToolbarRegistry::ReleaseButton(PluginToolButton* button) {
  // Reads the button before it is looked up, so the caller must pass a live one.
  TakeOff(button);
  const auto found = std::find_if(buttons_.begin(), buttons_.end(),
                                  [&](const auto& owned) { return owned.get() == button; });
  if (found == buttons_.end()) return;
  // Listeners rebuild from what is left; the object goes after they heard.
  std::unique_ptr<PluginToolButton> gone = std::move(*found);
  buttons_.erase(found);
  Tell(Change::kShape);
  if (gone->releaseDropMenu) gone->releaseDropMenu();
}

// Also moves a button that stands somewhere already. In a row A B, adding C beside A gives C A B
// with kVerdToolbarBefore and A C B otherwise; a neighbour that is null or on another toolbar puts
// C at the front or at the end.
void ToolbarRegistry::AddButton(PluginToolbar* toolbar, PluginToolButton* button,
                                std::int16_t position, PluginToolButton* neighbour) {
  if (!toolbar->parts.empty())
    RaiseError(kErrBadParameter, "adding a button to \"" + toolbar->name +
                                     "\": a joined toolbar holds only its parts' buttons");
  if (neighbour == button) neighbour = nullptr;
  // Must come before the search: erasing from the same row would invalidate the position found.
  TakeOff(button);
  auto& row = toolbar->buttons;
  auto at = std::find(row.begin(), row.end(), neighbour);
  if (at == row.end()) {
    at = position == kVerdToolbarBefore ? row.begin() : row.end();
  } else if (position != kVerdToolbarBefore) {
    ++at;
  }
  row.insert(at, button);
  button->owner = toolbar;
  Tell(Change::kShape);
}

// A null flyout removes the present one. Being a flyout stops a toolbar from standing alone, so
// the change counts as one of shape.
void ToolbarRegistry::SetFlyout(PluginToolButton* button, PluginToolbar* flyout) {
  if (flyout != nullptr && flyout == button->owner)
    RaiseError(kErrBadParameter,
               "giving a button the flyout \"" + flyout->name + "\": it stands on that toolbar");
  button->flyout = flyout;
  Tell(Change::kShape);
}

PluginToolbar& ToolbarRegistry::ToolbarOf(VerdToolbar handle, const char* what) const {
  for (const auto& toolbar : toolbars_)
    if (reinterpret_cast<VerdToolbar>(toolbar.get()) == handle) return *toolbar;
  RaiseError(kErrBadParameter, std::string(what) + ": the toolbar is unknown");
}

PluginToolButton& ToolbarRegistry::ButtonOf(VerdToolButton handle, const char* what) const {
  for (const auto& button : buttons_)
    if (reinterpret_cast<VerdToolButton>(button.get()) == handle) return *button;
  RaiseError(kErrBadParameter, std::string(what) + ": the tool button is unknown or released");
}

bool ToolbarRegistry::IsFlyout(const PluginToolbar* toolbar) const {
  return std::any_of(buttons_.begin(), buttons_.end(),
                     [&](const auto& button) { return button->flyout == toolbar; });
}

bool ToolbarRegistry::StandsAlone(const PluginToolbar* toolbar) const {
  return toolbar->joinedInto == nullptr && !toolbar->inPanel && !IsFlyout(toolbar);
}

// Does not look at the hidden flag, so a toolbar the user hid is still in the list and the caller
// has to leave it out.
std::vector<PluginToolbar*> ToolbarRegistry::ShownToolbars() const {
  std::vector<PluginToolbar*> shown;
  for (const auto& toolbar : toolbars_)
    if (StandsAlone(toolbar.get()) && !toolbar->inMessageBar && !toolbar->ShownButtons().empty())
      shown.push_back(toolbar.get());
  return shown;
}

void ToolbarRegistry::SetHidden(PluginToolbar& toolbar, bool hidden) {
  if (toolbar.hidden == hidden) return;
  toolbar.hidden = hidden;
  Tell(Change::kState);
}

PluginToolButton* ToolbarRegistry::FindButton(SXAtom name) const {
  if (name == kNullAtom) return nullptr;
  std::vector<PluginToolbar*> toolbars;
  for (const auto& toolbar : toolbars_)
    if (StandsAlone(toolbar.get())) toolbars.push_back(toolbar.get());
  // Breadth first and by index, because the list grows as flyouts are met: with T1 and T2 standing
  // alone and F dropping from T1, the order is T1, T2, F. An iterator would not survive the
  // growth.
  for (std::size_t i = 0; i < toolbars.size(); ++i) {
    for (PluginToolButton* button : toolbars[i]->ShownButtons()) {
      if (button->name == name && !button->separator) return button;
      if (button->flyout != nullptr) toolbars.push_back(button->flyout);
    }
  }
  return nullptr;
}

std::vector<VerdMenu> ToolbarRegistry::DropMenus() const {
  std::vector<VerdMenu> menus;
  for (const auto& button : buttons_)
    if (button->dropMenu != nullptr) menus.push_back(button->dropMenu);
  return menus;
}

int ToolbarRegistry::AddListener(Listener listener) {
  listeners_.emplace(nextListener_, std::move(listener));
  return nextListener_++;
}

void ToolbarRegistry::RemoveListener(int id) { listeners_.erase(id); }

void ToolbarRegistry::Tell(Change change, PluginToolButton* button) {
  // A listener may remove itself while told: tell a copy.
  const auto listeners = listeners_;
  // Because of the copy, a listener removed during the round is still called in it, and one added
  // is not.
  for (const auto& [id, listener] : listeners) listener(change, button);
}

}  // namespace verdant
