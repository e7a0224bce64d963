// The host's "Core" table.
#include "core_table.h"
#include "host/runtime/core/atom_table.h"
#include "host/runtime/core/callbacks.h"
#include "host/runtime/core/error_meanings.h"
#include "host/runtime/core/extensions.h"
#include "host/runtime/core/host_errors.h"
#include "host/tables/served_table.h"

namespace verdant {

namespace {
const char* NamedOrRaise(const char* name, const char* operation) {
  if (name == nullptr) RaiseError(kErrBadParameter, std::string(operation) + ": no name given");
  return name;
}
}  // namespace

namespace {

// The operations, in the order the struct declares them.
const CoreTable kOperations = {
    .header = TableHeaderFor<CoreTable>(),
    .InternAtom = [](const char* name) { return InternAtom(NamedOrRaise(name, "InternAtom")); },
    .FindAtom = [](const char* name) { return FindAtom(NamedOrRaise(name, "FindAtom")); },
    .AtomText = [](SXAtom atom) { return AtomText(atom); },
    .ImportTable =
        [](SXAtom name, std::uint32_t version) {
          return GuardHostOp([&] { return ImportTable(name, version); });
        },
    .WrapCallback = &WrapCallback,
    .CallbackProc = &CallbackProc,
    .PushExceptionFrame = &PushExceptionFrame,
    .PopExceptionFrame = &PopExceptionFrame,
    // A plug-in gives only the code: its meaning is the reason shown.
    .RaiseError = [](std::int32_t code) { RaiseError(code, ErrorCodeMeaning(code)); },
    .CurrentErrorCode = &CurrentErrorCode,
    .CurrentErrorDetail = [] { return CurrentErrorDetail().c_str(); },
    .WalkPlugins = &WalkPlugins,
    .PluginNameAtom = &PluginNameAtom,
    .RaiseErrorWithDetail =
        [](std::int32_t code, const char* detail) {
          RaiseError(code, detail == nullptr || *detail == '\0' ? ErrorCodeMeaning(code)
                                                                : std::string(detail));
        },
};

}  // namespace

ServedTable<CoreTable>& CoreServed() {
  static ServedTable<CoreTable> served{"Core", kCoreVersion, kOperations};
  return served;
}

}  // namespace verdant
