// The host's "DigSigPrivHFT" table.
#include "dig_sig_priv_table.h"
#include "host/runtime/tables/served_table.h"
// ==== includes: annotation appearances ====
#include "host/document/content/annot_appearance_drawing.h"
// ==== end includes: annotation appearances ====
// ==== includes: document comparison ====
#include "host/compare/compare_ops.h"
// ==== end includes: document comparison ====

namespace verdant {

namespace {

// The operations, in the order the struct declares them.
const DigSigPrivTable kOperations = {
    .header = TableHeaderFor<DigSigPrivTable>(),
    // ==== annotation appearances ====
    .DrawAnnotAppearances = digsig::DrawAnnotAppearances,
    // ==== end annotation appearances ====
    // ==== document comparison ====
    .NewDocCompare = &compare::NewDocCompare,
    .RunDocCompare = &compare::RunDocCompare,
    .MapDocLocation = &compare::MapDocLocation,
    .DestroyDocCompare = &compare::DestroyDocCompare,
    // ==== end document comparison ====
};

}  // namespace

ServedTable<DigSigPrivTable>& DigSigPrivServed() {
  static ServedTable<DigSigPrivTable> served{"DigSigPrivHFT", kDigSigPrivVersion, kOperations};
  return served;
}

}  // namespace verdant
