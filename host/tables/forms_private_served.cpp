// The host's "FormsPrivateHFT" table.
#include "forms_private_table.h"
#include "host/tables/served_table.h"

namespace verdant {

namespace {

// The operations, in the order the struct declares them.
const FormsPrivateHFTTable kOperations = {
    .header = TableHeaderFor<FormsPrivateHFTTable>(),

};

}  // namespace

ServedTable<FormsPrivateHFTTable>& FormsPrivateHFTServed() {
  static ServedTable<FormsPrivateHFTTable> served{"FormsPrivateHFT", kFormsPrivateHFTVersion,
                                                  kOperations};
  return served;
}

}  // namespace verdant
