/*
 * Collects the plug-ins' provider records and has them fill one shared toolbar and menu.
 * Registering and making may come in either order: an early record waits for MakeParts, a later
 * one is called on registration, and its called flag keeps both paths from calling it twice.
 */
#include "host/organizer/organizer_parts.h"

#include <optional>
#include <vector>

#include "host/bars/menus/menu_model.h"
#include "host/bars/toolbars/toolbar_registry.h"
#include "host/organizer/organizer_window.h"
#include "host/runtime/core/host_errors.h"

namespace verdant::organizer {

namespace {

struct Provider {
  const VerdOrganizerProvider* record;
  void* clientData;
  bool called = false;
};

std::vector<Provider>& Providers() {
  static std::vector<Provider> providers;
  return providers;
}

struct Parts {
  PluginToolbar* toolbar = nullptr;
  HostMenu* menu = nullptr;
};

Parts& TheParts() {
  static Parts parts;
  return parts;
}

/// Calls the providers not called yet; the first host error is raised once
/// all had their turn.
void CallProviders() {
  Parts& parts = TheParts();
  std::optional<HostError> failed;
  // A provider may register another: walk by index.
  for (std::size_t i = 0; i < Providers().size(); ++i) {
    if (Providers()[i].called) continue;
    // Marked before the call: a provider that registers another re-enters this walk, and would
    // otherwise be called again from inside itself. One that fails is not retried either.
    Providers()[i].called = true;
    // A copy, because a registration during the call can grow the vector and move its elements.
    const Provider provider = Providers()[i];
    try {
      if (provider.record->addToolButtons != nullptr)
        provider.record->addToolButtons(reinterpret_cast<VerdToolbar>(parts.toolbar),
                                        provider.clientData);
      if (provider.record->addMenuItems != nullptr)
        provider.record->addMenuItems(parts.menu->handle(), provider.clientData);
    } catch (const HostError& error) {
      if (!failed) failed = error;
    }
  }
  if (failed) throw *failed;
}

}  // namespace

void RegisterProvider(const VerdOrganizerProvider* provider, void* clientData) {
  if (provider == nullptr || provider->size != sizeof(VerdOrganizerProvider))
    RaiseError(kErrBadParameter,
               "VerdViewUserInterface.RegisterOrganizerProvider: not a provider record");
  // Records are known by address: registering one again changes nothing, and the first clientData
  // stays. Only the pointer is kept, so the plug-in must leave its record in place.
  for (const Provider& known : Providers())
    if (known.record == provider) return;
  Providers().push_back(Provider{provider, clientData});
  // A toolbar means MakeParts has already run, so nothing later is sure to call this provider.
  if (TheParts().toolbar != nullptr) CallProviders();
}

void MakeParts() {
  Parts& parts = TheParts();
  if (parts.toolbar == nullptr) {
    ToolbarRegistry& registry = ToolbarRegistry::Instance();
    parts.toolbar = registry.FindToolbar(kToolbarName);
    if (parts.toolbar == nullptr) parts.toolbar = registry.NewToolbar(kToolbarName, "Tasks");
    // The organizer shows it; the viewer's windows do not.
    parts.toolbar->inPanel = true;
    parts.menu = HostMenu::New("Document", kMenuName, nullptr);
  }
  CallProviders();
}

HostMenu* PartsMenu() { return TheParts().menu; }

}  // namespace verdant::organizer
