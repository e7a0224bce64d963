// The plug-in's one exported symbol.
#include "verd_plugin.h"

extern "C" __attribute__((visibility("default"))) bool VerdPluginMain(
    std::uint32_t hostHandshakeVersion, std::uint32_t* handshakeVersion, PluginSetupProc* setup,
    PluginMainData* data);
