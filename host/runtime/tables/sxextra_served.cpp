// The host's "SXExtra" table.
#include "served_table.h"
#include "sxextra_table.h"
// ==== includes: texts ====
// ==== end includes: texts ====
// ==== includes: cabinets ====
// ==== end includes: cabinets ====
// ==== includes: times ====
#include "host_errors.h"
#include "host_time.h"
// ==== end includes: times ====

namespace verdant {

namespace {

// The operations, in the order the struct declares them.
const SXExtraTable kOperations = {
    .header = TableHeaderFor<SXExtraTable>(),
    // ==== texts ====
    // ==== end texts ====
    // ==== cabinets ====
    // ==== end cabinets ====
    // ==== times ====
    .NewTime = [] { return GuardHostOp("NewTime", [] { return NewTime(); }); },
    .SetTimeFromDate = &SetTimeFromDate,
    .TimeToLocal = &TimeToLocal,
    .DateOfTime = &DateOfTime,
    .DestroyTime = &DestroyTime,
    // ==== end times ====
};

}  // namespace

ServedTable<SXExtraTable>& SXExtraServed() {
  static ServedTable<SXExtraTable> served{"SXExtra", kSXExtraVersion, kOperations};
  return served;
}

}  // namespace verdant
