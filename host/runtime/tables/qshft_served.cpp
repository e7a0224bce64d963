// The host's "QSHFT" table.
#include "qshft_table.h"
#include "served_table.h"
// ==== includes: registrations ====
#include "host_errors.h"
#include "script_registrations.h"
// ==== end includes: registrations ====

namespace verdant {

namespace {

// The operations, in the order the struct declares them.
const QSHFTTable kOperations = {
    .header = TableHeaderFor<QSHFTTable>(),
    // ==== registrations ====
    .RegisterStringTable =
        [](const char* name, QSHFTStringProc provider, void* data) {
          if (name == nullptr) RaiseError(kErrBadParameter, "QSHFT.RegisterStringTable: no name");
          ScriptRegistrations::Instance().RegisterStringTable(name, provider, data);
        },
    .AddEngineInitHook =
        [](QSHFTEngineHook hook, void* data, void*) {
          ScriptRegistrations::Instance().AddEngineInitHook(hook, data);
        },
    .AddObjectInitHook =
        [](QSHFTObjectHook hook, const char* className, void* data) {
          ScriptRegistrations::Instance().AddObjectInitHook(hook, className ? className : "", data);
        },
    .AddObjectExitHook =
        [](QSHFTObjectHook hook, const char* className, void* data) {
          ScriptRegistrations::Instance().AddObjectExitHook(hook, className ? className : "", data);
        },
    // ==== end registrations ====
};

}  // namespace

ServedTable<QSHFTTable>& QSHFTServed() {
  static ServedTable<QSHFTTable> served{"QSHFT", kQSHFTVersion, kOperations};
  return served;
}

}  // namespace verdant
