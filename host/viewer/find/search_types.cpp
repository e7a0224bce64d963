/*
 * Holds the process-wide list of search types, which the Find bar goes through to create its
 * search objects. Records are kept by pointer, not copied, so they must outlive their use.
 */
#include "host/viewer/find/search_types.h"

#include <cstring>

#include "host/runtime/core/host_errors.h"

namespace verdant::search_types {

namespace {

std::vector<const VerdSearchObjectType*>& Registered() {
  static std::vector<const VerdSearchObjectType*> types;
  return types;
}

}  // namespace

void RegisterSearchObjectType(const VerdSearchObjectType* type) {
  GuardHostOp("CoreTool.RegisterSearchObjectType", [&] {
    // Destroy, TakeChanged and SelectHits may be null and are not checked here; the Find bar tests
    // them before each call.
    if (type == nullptr || type->size != sizeof(VerdSearchObjectType) || type->name == nullptr ||
        type->Create == nullptr || type->CountItems == nullptr || type->GetItemText == nullptr)
      RaiseError(kErrBadParameter, "CoreTool.RegisterSearchObjectType: not a search type record");
    for (const VerdSearchObjectType*& known : Registered()) {
      if (std::strcmp(known->name, type->name) == 0) {
        // A known name gets the new record in its old place, so names stay unique and the search
        // order holds.
        known = type;
        return;
      }
    }
    Registered().push_back(type);
  });
}

const std::vector<const VerdSearchObjectType*>& Types() { return Registered(); }

}  // namespace verdant::search_types
