// The plug-in's one exported symbol.
#include "core/host/plugin_handshake.h"
#include "plugin/exported_tables.h"
#include "plugin/plugin_lifecycle.h"

namespace {

// Entries are matched by position. The last three share the signature bool(), so swapping, say,
// init and unload would still compile and run the teardown where start-up is expected.
constexpr vidadi::PluginLifecycle kLifecycle{
    &vidadi::ExportHostTables,
    &vidadi::ImportCallback,
    &vidadi::PluginInit,
    &vidadi::PluginUnload,
};

}  // namespace

extern "C" __attribute__((visibility("default"))) bool VerdPluginMain(
    std::uint32_t hostHandshakeVersion, std::uint32_t* handshakeVersion, PluginSetupProc* setup,
    PluginMainData* data) {
  return vidadi::PluginMain(hostHandshakeVersion, handshakeVersion, setup, data, kLifecycle);
}
