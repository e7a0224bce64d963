/*
 * Keeps one list of FDF procedures for the whole process and calls those of a given kind in the
 * order they were registered. An entry is identified by kind, procedure and client data together.
 */
#include "host/forms/fdf_callbacks.h"

#include <algorithm>
#include <vector>

#include "host/runtime/core/host_errors.h"

namespace verdant::forms {

namespace {

struct Registration {
  std::int32_t kind;
  FormsFDFProc proc;
  void* clientData;
  // Compares all three members; finding duplicates and unregistering both rest on it.
  bool operator==(const Registration&) const = default;
};

std::vector<Registration>& Registrations() {
  static std::vector<Registration> registrations;
  return registrations;
}

bool KnownKind(std::int32_t kind) {
  return kind == kFDFCallbackOpen || kind == kFDFCallbackImport || kind == kFDFCallbackExport;
}

}  // namespace

void RegisterFDFCallback(std::int32_t kind, FormsFDFProc proc, void* clientData) {
  GuardHostOp("Forms.RegisterFDFCallback", [&] {
    if (!KnownKind(kind) || proc == nullptr)
      RaiseError(kErrBadParameter, "Forms.RegisterFDFCallback: an unknown kind or no procedure");
    const Registration entry{kind, proc, clientData};
    // Registering the same entry twice has no effect, but the same procedure with other client
    // data is a second entry and is called separately.
    if (std::find(Registrations().begin(), Registrations().end(), entry) == Registrations().end())
      Registrations().push_back(entry);
  });
}

void UnregisterFDFCallback(std::int32_t kind, FormsFDFProc proc, void* clientData) {
  GuardHostOp("Forms.UnregisterFDFCallback", [&] {
    // An entry that was never registered is ignored without an error.
    std::erase(Registrations(), Registration{kind, proc, clientData});
  });
}

// Changes made by a procedure count from the next round: one unregistered midway is still called
// in this one.
void CallFDFCallbacks(std::int32_t kind, FormsFDFRecord& record) {
  // A copy: a procedure may register or unregister while it is called.
  for (const Registration& entry : std::vector(Registrations()))
    if (entry.kind == kind) entry.proc(&record, entry.clientData);
}

}  // namespace verdant::forms
