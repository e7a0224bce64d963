#include "host/runtime/core/extensions.h"

#include <deque>

#include "host/runtime/core/atom_table.h"
#include "host/runtime/core/host_errors.h"
#include "host/runtime/core/resource_files.h"

namespace verdant {

namespace {

std::deque<VerdExtensionRec>& Extensions() {
  // Never destroyed: records of plug-ins are read until the very end (the
  // paths of their file systems released at exit ask whether they unloaded).
  static auto* extensions = new std::deque<VerdExtensionRec>;
  return *extensions;
}

}  // namespace

VerdExtension NewExtension(std::string origin) {
  return &Extensions().emplace_back(VerdExtensionRec{std::move(origin), {}});
}

void WalkPlugins(VerdPluginWalkProc proc, void* clientData, bool onlyLoaded) {
  GuardHostOp("Core.WalkPlugins", [&] {
    if (proc == nullptr) RaiseError(kErrBadParameter, "Core.WalkPlugins: no procedure");
    // A plug-in loaded while the walk runs is not visited.
    const std::size_t count = Extensions().size();
    for (std::size_t i = 0; i < count; ++i) {
      VerdExtensionRec& plugin = Extensions()[i];
      if (onlyLoaded && !plugin.loaded) continue;
      if (!proc(&plugin, clientData)) return;
    }
  });
}

SXAtom PluginNameAtom(VerdExtension plugin) {
  return GuardHostOp("Core.PluginNameAtom", [&] {
    if (plugin == nullptr) RaiseError(kErrBadParameter, "Core.PluginNameAtom: no plug-in");
    return plugin->name.empty() ? kNullAtom : InternAtom(plugin->name.c_str());
  });
}

std::int16_t GetPluginResourceRef(VerdExtension plugin) {
  return GuardHostOp("VerdViewUserInterface.GetPluginResourceRef", [&] {
    bool known = false;
    for (const VerdExtensionRec& one : Extensions()) known = known || &one == plugin;
    if (!known)
      RaiseError(kErrBadParameter, "VerdViewUserInterface.GetPluginResourceRef: no such plug-in");
    if (plugin->bundle == nullptr)
      RaiseError(kErrGeneral, "the plug-in " + plugin->origin + " has no resource folder");
    return OpenResourceMap(plugin->bundle);
  });
}

}  // namespace verdant
