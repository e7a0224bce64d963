// The binder's own suite "DUX": registration, error reports, the
// unregistration counter.
#include <cstdio>

#include "host/runtime/binder/binder_registry.h"

namespace verdant {

namespace {

constexpr const char* kSuite = "DUX";

// Nulls are refused here because Register takes std::string, which cannot be made from a null
// pointer. Register itself refuses empty names and a null procedure.
bool RegisterProcAddress(const char* suite, const char* entry, const char* type, VerdProc proc) {
  if (suite == nullptr || entry == nullptr || type == nullptr) return false;
  return Binder().Register(suite, entry, type, proc);
}

// Finds the error procedures through the registry at each call, so a replaced entry is used at
// once. If the error suite is unregistered, nothing is printed. The error's reference count is
// left alone.
void ReportError(DUXError error) {
  if (error == nullptr) return;
  const auto message = reinterpret_cast<DUXErrorGetMessageProc>(
      Binder().Lookup("DUXErrorInterface", "GetErrorMessage", "DUXErrorGetMessageProc"));
  const auto component = reinterpret_cast<DUXErrorGetComponentProc>(
      Binder().Lookup("DUXErrorInterface", "GetComponent", "DUXErrorGetComponentProc"));
  if (message == nullptr || component == nullptr) return;
  std::fprintf(stderr, "verdant: %s: %s\n", component(error), message(error));
}

bool UnregisterInterface(const char* suite) {
  return suite != nullptr && Binder().Unregister(suite);
}

// The address stays the same, so a client can keep it and compare the number with an earlier
// reading to learn that some suite has gone.
const std::uint32_t* UnregisterCountAddr() { return Binder().UnregisterCount(); }

bool IsMultiThreaded() { return false; }

}  // namespace

// Works on the registry it is given, since it runs while Binder() is still building its static;
// the procedures call Binder() only when they are invoked. The casts make the compiler check each
// signature before RegisterEntry erases the type.
void RegisterBinderCoreSuite(BinderRegistry& r) {
  RegisterEntry(r, kSuite, "DUXRegisterProcAddress", "DUXRegisterProcAddress",
                static_cast<DUXRegisterProcAddress>(&RegisterProcAddress));
  RegisterEntry(r, kSuite, "DUXReportError", "DUXReportError",
                static_cast<DUXReportError>(&ReportError));
  RegisterEntry(r, kSuite, "DUXUnregisterInterface", "DUXUnregisterInterface",
                static_cast<DUXUnregisterInterface>(&UnregisterInterface));
  RegisterEntry(r, kSuite, "DUXGetUnregisterCountAddr", "DUXGetUnregisterCountAddr",
                static_cast<DUXGetUnregisterCountAddr>(&UnregisterCountAddr));
  RegisterEntry(r, kSuite, "DUXIsMultiThreaded", "DUXIsMultiThreaded",
                static_cast<DUXIsMultiThreaded>(&IsMultiThreaded));
}

}  // namespace verdant
