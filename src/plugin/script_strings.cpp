#include "plugin/script_strings.h"

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/host/resource_context.h"
#include "core/warnings/warning_channel.h"

namespace vidadi {

bool LoadScriptString(const char* key, SXText text, void* /*clientData*/) {
  // A script's string that cannot be loaded reads as empty; false tells the engine.
  return Guarded(false, WarnOnError("load a script's string", key), [&] {
    const StVerdResourceContext plugin;
    gHost.verdViewUI->LoadStringResource(key, text);
    return true;
  });
}

void RegisterScriptStringTables() {
  for (const char* table : {"VidadiString", "SOAPString"})
    gHost.qshft->RegisterStringTable(table, &LoadScriptString, nullptr);
}

}  // namespace vidadi
