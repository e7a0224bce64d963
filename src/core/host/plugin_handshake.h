#pragma once
// The plug-in's entry and handshake: how the host hands over its core table
// and the plug-in imports the core tables and registers its life cycle.

#include <cstdint>

#include "verd_plugin.h"

namespace vidadi {

/// The four life-cycle callbacks, supplied by the top of the plug-in.
struct PluginLifecycle {
  PluginLifecycleProc exportTables;
  PluginLifecycleProc importReplaceRegister;
  PluginLifecycleProc init;
  PluginLifecycleProc unload;
};

/// The body of VerdPluginMain: keeps the bundles and the life cycle, answers
/// the smaller of the host's handshake version and ours, and the setup
/// procedure. Never fails.
bool PluginMain(std::uint32_t hostHandshakeVersion, std::uint32_t* handshakeVersion,
                PluginSetupProc* setup, PluginMainData* data, const PluginLifecycle& lifecycle);

/// The setup procedure: stores the core table, imports "VerdSupport" and the
/// core tables. False when a version is not ours or a table is missing.
bool PluginHandshake(std::uint32_t handshakeVersion, PluginSetupData* data);

/// Imports a table at a required version, directly when the support table
/// is new enough to tell versions, else through the ladder of old versions.
/// Writes the table and its version (null and 0 on failure).
bool ImportHostTable(const char* name, std::uint32_t required, std::uint32_t& version,
                     const VerdTableHeader*& table);

/// The registration procedure: names the plug-in and hands over its
/// life-cycle callbacks.
bool PluginRegister(std::uint32_t handshakeVersion, PluginHandshakeRecord* record);

}  // namespace vidadi
