#pragma once
// Extensions: the host's record of one loaded plug-in.

#include <string>

#include "core_table.h"
#include "verd_types.h"

struct VerdExtensionRec {
  std::string origin;           // the shared object, or a description of a linked-in entry
  std::string name;             // from the plug-in's handshake record, once registered
  VerdBundle bundle = nullptr;  // where its resources are, or null
  bool loaded = false;          // between its init and its unload
  bool unloaded = false;        // its unload has run: nothing may call into it again
};

namespace verdant {

/// A new extension record; lives until the process ends.
VerdExtension NewExtension(std::string origin);

/// Core.WalkPlugins and Core.PluginNameAtom.
void WalkPlugins(VerdPluginWalkProc proc, void* clientData, bool onlyLoaded);
SXAtom PluginNameAtom(VerdExtension plugin);
/// VerdViewUserInterface.GetPluginResourceRef.
std::int16_t GetPluginResourceRef(VerdExtension plugin);

}  // namespace verdant
