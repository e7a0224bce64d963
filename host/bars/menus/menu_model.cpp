/*
 * Holds menus and items as reference-counted objects that point at each other. A menu owns a
 * reference on each item, and an item owns one on its submenu, but the pointer from an item back
 * to its menu owns nothing and is cleared when they part. Insert and Remove keep both sides in
 * step and then tell the listeners. State questions and commands go through the item's procedures,
 * called with their client data at the moment of asking.
 */
#include "host/bars/menus/menu_model.h"

#include <algorithm>
#include <map>
#include <set>

#include "host/runtime/core/callbacks.h"
#include "host/runtime/core/host_errors.h"

namespace verdant {

namespace {

// Addresses of the menus and items that exist now, entered by constructors and erased by
// destructors. A handle can thus be looked up without reading the memory it points to.
std::set<const void*>& Live() {
  static std::set<const void*> live;
  return live;
}

struct Listeners {
  std::map<int, std::function<void()>> all;
  int nextId = 1;
};

Listeners& TheListeners() {
  static Listeners listeners;
  return listeners;
}

// Answers `otherwise` when no procedure is set or the callback yields no function to call.
bool Ask(const MenuItemProc& proc, bool otherwise) {
  if (!proc) return otherwise;
  const auto ask = CallbackAs<bool(void*)>(proc.callback);
  return ask == nullptr ? otherwise : ask(proc.clientData);
}

}  // namespace

// ---- menus ----

HostMenu::HostMenu(std::string title, std::string name, VerdExtension extension)
    : title_(std::move(title)), name_(std::move(name)), extension_(extension) {
  Live().insert(this);
}

HostMenu::~HostMenu() {
  Live().erase(this);
  for (HostMenuItem* item : items_) {
    // Others may still hold the item after its menu is gone. Clearing the pointer makes Run refuse
    // it and lets it be inserted elsewhere.
    item->menu_ = nullptr;
    item->Release();
  }
}

HostMenu* HostMenu::New(std::string title, std::string name, VerdExtension extension) {
  return new HostMenu(std::move(title), std::move(name), extension);
}

HostMenu& HostMenu::FromHandle(VerdMenu handle, const char* what) {
  if (handle == nullptr || Live().count(handle) == 0)
    RaiseError(kErrBadParameter, std::string(what) + ": the menu is null or no longer exists");
  return *reinterpret_cast<HostMenu*>(handle);
}

void HostMenu::Release() {
  if (--references_ == 0) delete this;
}

void HostMenu::Insert(HostMenuItem& item, int position) {
  if (item.menu_ != nullptr)
    RaiseError(kErrBadParameter, "adding the menu item \"" + item.name() +
                                     "\": it is in the menu \"" + item.menu_->name() + "\"");
  // A loop of submenus would make Reaches and FindItem recurse without end, and its references
  // would keep the menus alive forever.
  if (item.submenu_ != nullptr && item.submenu_->Reaches(*this))
    RaiseError(kErrBadParameter, "adding the menu item \"" + item.name() +
                                     "\": its submenu holds the menu \"" + name_ + "\"");
  const int count = static_cast<int>(items_.size());
  // Past the end is last; a negative position is before the last item.
  int at = position;
  if (at > count) at = count;
  // With three items, position 9 becomes 3 (last) and -1 becomes 2 (before the last). In an empty
  // menu both give 0.
  if (at < 0) at = std::max(0, count - 1);
  items_.insert(items_.begin() + at, &item);
  item.menu_ = this;
  item.Retain();
  NoteMenusChanged();
}

void HostMenu::Remove(HostMenuItem& item) {
  const auto found = std::find(items_.begin(), items_.end(), &item);
  if (found == items_.end()) return;
  items_.erase(found);
  item.menu_ = nullptr;
  NoteMenusChanged();
  // Dropped after the listeners ran, as this may delete the item.
  item.Release();
}

bool HostMenu::Reaches(const HostMenu& menu) const {
  if (&menu == this) return true;
  return std::any_of(items_.begin(), items_.end(), [&](const HostMenuItem* item) {
    return item->submenu() != nullptr && item->submenu()->Reaches(menu);
  });
}

HostMenuItem* HostMenu::FindItem(const std::string& name) const {
  for (HostMenuItem* item : items_) {
    if (item->name() == name && !item->IsSeparator()) return item;
    // A submenu is searched before the item's next sibling, so a nested match wins over a later
    // one at this level.
    if (item->submenu() != nullptr)
      if (HostMenuItem* found = item->submenu()->FindItem(name)) return found;
  }
  return nullptr;
}

// ---- items ----

HostMenuItem::HostMenuItem(Look look, HostMenu* submenu, VerdExtension extension)
    : look_(std::move(look)), submenu_(submenu), extension_(extension) {
  // The item takes its own reference, so the caller still has to release the one it holds.
  if (submenu_ != nullptr) submenu_->Retain();
  Live().insert(this);
}

HostMenuItem::~HostMenuItem() {
  Live().erase(this);
  if (submenu_ != nullptr) submenu_->Release();
}

HostMenuItem* HostMenuItem::New(Look look, HostMenu* submenu, VerdExtension extension) {
  return new HostMenuItem(std::move(look), submenu, extension);
}

HostMenuItem* HostMenuItem::Copy() const {
  // The copy starts with one reference of its own. Its procedures carry the same client data
  // pointers, so both items act on the same data.
  auto* copy = new HostMenuItem(look_, submenu_, extension_);
  copy->execute = execute;
  copy->enable = enable;
  copy->marked = marked;
  copy->visible = visible;
  return copy;
}

HostMenuItem& HostMenuItem::FromHandle(VerdMenuItem handle, const char* what) {
  if (handle == nullptr || Live().count(handle) == 0)
    RaiseError(kErrBadParameter, std::string(what) + ": the menu item is null or no longer exists");
  return *reinterpret_cast<HostMenuItem*>(handle);
}

void HostMenuItem::Release() {
  if (--references_ == 0) delete this;
}

bool HostMenuItem::IsEnabled() const { return Ask(enable, true); }
bool HostMenuItem::IsMarked() const { return Ask(marked, false); }
bool HostMenuItem::IsVisible() const { return Ask(visible, true); }

void HostMenuItem::SetTitle(std::string title) {
  if (IsSeparator() || title == look_.title) return;
  look_.title = std::move(title);
  NoteMenusChanged();
}

bool HostMenuItem::Run() const {
  // An item taken out of its menu runs nothing: what its procedures were
  // given may be gone with the menu's old contents.
  if (menu_ == nullptr || IsSeparator() || !IsVisible() || !IsEnabled()) return false;
  if (!execute) return true;  // an item with nothing to do has done it
  // No member is read once the command returns, but a caller that uses the item afterwards must
  // hold a reference across Run.
  if (const auto run = CallbackAs<void(void*)>(execute.callback)) run(execute.clientData);
  return true;
}

// ---- listeners ----

int AddMenuListener(std::function<void()> listener) {
  Listeners& listeners = TheListeners();
  listeners.all.emplace(listeners.nextId, std::move(listener));
  // Ids only grow, so a removed listener's id is not handed out again.
  return listeners.nextId++;
}

void RemoveMenuListener(int id) { TheListeners().all.erase(id); }

namespace {
// A count rather than a flag, so with nested guards notices resume only when the outermost ends.
// Changes made meanwhile are not announced later.
int gQuietDepth = 0;
}  // namespace

StQuietMenus::StQuietMenus() { ++gQuietDepth; }
StQuietMenus::~StQuietMenus() { --gQuietDepth; }

void NoteMenusChanged() {
  if (gQuietDepth > 0) return;
  // A listener may remove itself while told: tell a copy.
  const auto all = TheListeners().all;
  // Listeners run in the order they were added, and one added during the round first hears the
  // next change.
  for (const auto& [id, listener] : all) listener();
}

}  // namespace verdant
