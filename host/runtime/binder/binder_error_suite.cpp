// "DUXErrorInterface": reference-counted errors with a message, a component
// and three numbers. The binder's own errors live as long as the process.
#include <array>
#include <cstdint>
#include <string>

#include "host/runtime/binder/binder_registry.h"

// The record behind a DUXError handle. Clients get a pointer to it and read it through the
// procedures below.
struct DUXErrorRec {
  std::string message;
  std::string component;
  std::int32_t id = 0;
  std::int32_t info1 = 0;
  std::int32_t info2 = 0;
  // Starts at 1: whoever creates the error already owns a reference and needs no AddRef.
  std::size_t references = 1;
  // Marks records that are not on the heap; Release must never delete them.
  bool permanent = false;
};

namespace verdant {

namespace {

constexpr const char* kSuite = "DUXErrorInterface";

// Null texts become empty ones, since std::string cannot take null. Both texts are copied, so the
// caller's buffers may go away afterwards.
DUXError NewError(const char* message, const char* component, std::int32_t id, std::int32_t info1,
                  std::int32_t info2) {
  return new DUXErrorRec{.message = message ? message : "",
                         .component = component ? component : "",
                         .id = id,
                         .info1 = info1,
                         .info2 = info2};
}

void AddRef(DUXError error) {
  if (error != nullptr) ++error->references;
}

// Deletes the error with its last reference: NewError (1), AddRef (2), Release (1), Release (0,
// deleted). The pointer must not be used after that. Permanent errors return before the count is
// touched, so any number of releases leaves them in place.
void Release(DUXError error) {
  if (error == nullptr || error->permanent) return;
  if (--error->references == 0) delete error;
}

// Hands out addresses inside a static array, so repeated calls with one number give the same
// pointer. Both entries must stay permanent, because deleting an array element would corrupt the
// heap.
DUXError GetCoreError(std::int32_t number) {
  // 0: a failure of the binder itself; 1: no memory, which clients turn
  // into their own out-of-memory condition.
  static std::array<DUXErrorRec, 2> core{
      DUXErrorRec{.message = "binder failure", .component = "DUX", .permanent = true},
      DUXErrorRec{.message = "out of memory", .component = "BRV", .id = 1, .permanent = true}};
  // The negative test comes before the cast to size_t; other unknown numbers, such as 2, also give
  // null.
  if (number < 0 || number >= static_cast<std::int32_t>(core.size())) return nullptr;
  return &core[static_cast<std::size_t>(number)];
}

// The text belongs to the error and is valid only while the caller's reference keeps the error
// alive.
const char* GetErrorMessage(DUXError error) { return error ? error->message.c_str() : ""; }
const char* GetComponent(DUXError error) { return error ? error->component.c_str() : ""; }
std::int32_t GetID(DUXError error) { return error ? error->id : 0; }

// Either target may be null when the caller wants just one number; a null error writes 0 to the
// targets given.
void GetErrorInfo(DUXError error, std::int32_t* info1, std::int32_t* info2) {
  if (info1 != nullptr) *info1 = error ? error->info1 : 0;
  if (info2 != nullptr) *info2 = error ? error->info2 : 0;
}

}  // namespace

void RegisterBinderErrorSuite(BinderRegistry& r) {
  RegisterEntry(r, kSuite, "NewError", "DUXNewErrorProc", static_cast<DUXNewErrorProc>(&NewError));
  RegisterEntry(r, kSuite, "GetCoreError", "DUXGetCoreErrorProc",
                static_cast<DUXGetCoreErrorProc>(&GetCoreError));
  RegisterEntry(r, kSuite, "AddRef", "DUXErrorAddRefProcV2",
                static_cast<DUXErrorAddRefProcV2>(&AddRef));
  RegisterEntry(r, kSuite, "Release", "DUXErrorReleaseProc",
                static_cast<DUXErrorReleaseProc>(&Release));
  RegisterEntry(r, kSuite, "GetErrorMessage", "DUXErrorGetMessageProc",
                static_cast<DUXErrorGetMessageProc>(&GetErrorMessage));
  RegisterEntry(r, kSuite, "GetComponent", "DUXErrorGetComponentProc",
                static_cast<DUXErrorGetComponentProc>(&GetComponent));
  RegisterEntry(r, kSuite, "GetID", "DUXErrorGetIDProc", static_cast<DUXErrorGetIDProc>(&GetID));
  RegisterEntry(r, kSuite, "GetErrorInfo", "DUXGetErrorInfoProc",
                static_cast<DUXGetErrorInfoProc>(&GetErrorInfo));
}

}  // namespace verdant
