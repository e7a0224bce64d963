/*
 * Opens the plug-in's resource map on demand and switches the host's current resource file for a
 * scope. The support table must be imported before.
 */
#include "core/host/resource_context.h"

#include "core/host/host_tables.h"

namespace vidadi {

namespace {
constexpr std::int16_t kNoResourceFile = -1;
std::int16_t gPluginResourceFile = kNoResourceFile;
}  // namespace

std::int16_t PluginResourceFile() {
  if (gPluginResourceFile == kNoResourceFile && gHost.pluginBundle != nullptr)
    gPluginResourceFile = gHost.support->OpenBundleResourceMap(gHost.pluginBundle);
  return gPluginResourceFile;
}

StVerdResourceContext::StVerdResourceContext() : StVerdResourceContext(PluginResourceFile()) {}

// The old file is read in the initializer, before the body switches, so the destructor can restore
// it.
StVerdResourceContext::StVerdResourceContext(std::int16_t file)
    : saved_(gHost.support->CurrentResourceFile()) {
  // 0 and "none" are no file to make current.
  if (file > 0) gHost.support->UseResourceFile(file);
}

StVerdResourceContext::~StVerdResourceContext() { gHost.support->UseResourceFile(saved_); }

}  // namespace vidadi
