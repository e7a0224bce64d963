// The host's "DigSigPrivHFT" table.
#include "dig_sig_priv_table.h"
#include "host/compare/compare_ops.h"
#include "host/document/content/annot_appearance_drawing.h"
#include "host/tables/served_table.h"

namespace verdant {

namespace {

// The operations, in the order the struct declares them.
const DigSigPrivTable kOperations = {
    .header = TableHeaderFor<DigSigPrivTable>(),
    .DrawAnnotAppearances = digsig::DrawAnnotAppearances,
    .NewDocCompare = &compare::NewDocCompare,
    .RunDocCompare = &compare::RunDocCompare,
    .MapDocLocation = &compare::MapDocLocation,
    .DestroyDocCompare = &compare::DestroyDocCompare,
};

}  // namespace

ServedTable<DigSigPrivTable>& DigSigPrivServed() {
  static ServedTable<DigSigPrivTable> served{"DigSigPrivHFT", kDigSigPrivVersion, kOperations};
  return served;
}

}  // namespace verdant
