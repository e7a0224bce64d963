#pragma once
// Loading a plug-in: the exported entry point and the handshake records.
//
// The host loads a plug-in's shared object, calls VerdPluginMain once, then
// the setup procedure it answers once, then the registration callback once.
// The four life-cycle callbacks follow: export tables, import-replace-register
// and init at start-up, unload at shutdown. All on the main thread.

#include <cstdint>

#include "core_table.h"
#include "verd_types.h"

inline constexpr std::uint32_t kPluginHandshakeVersion = 0x20000;

struct PluginMainData {
  std::uint32_t reserved;
  VerdBundle pluginBundle;
  VerdBundle hostBundle;
};

struct PluginSetupData {
  std::uint32_t handshakeVersion;  // must be kPluginHandshakeVersion
  VerdExtension extension;         // passed back with every wrapped callback
  const CoreTable* core;           // "Core" at kCoreHandshakeVersion
  VerdCallback registerCallback;   // out: the wrapped registration procedure
};

/// Life-cycle callbacks: each answers false when the plug-in cannot go on.
using PluginLifecycleProc = bool (*)();

struct PluginHandshakeRecord {
  std::uint32_t reserved;
  std::uint16_t reserved2;
  SXAtom extensionName;                // out: the plug-in's name
  VerdCallback exportTables;           // out
  VerdCallback importReplaceRegister;  // out
  VerdCallback init;                   // out
  VerdCallback unload;                 // out
};

using PluginSetupProc = bool (*)(std::uint32_t handshakeVersion, PluginSetupData* data);
using PluginRegisterProc = bool (*)(std::uint32_t handshakeVersion, PluginHandshakeRecord* record);

/// The one symbol a plug-in exports.
using VerdPluginMainProc = bool (*)(std::uint32_t hostHandshakeVersion,
                                    std::uint32_t* handshakeVersion, PluginSetupProc* setup,
                                    PluginMainData* data);
inline constexpr const char* kPluginMainSymbol = "VerdPluginMain";
