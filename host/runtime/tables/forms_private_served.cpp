// The host's "FormsPrivateHFT" table.
#include "forms_private_table.h"
#include "served_table.h"

namespace verdant {

ServedTable<FormsPrivateHFTTable>& FormsPrivateHFTServed() {
  static ServedTable<FormsPrivateHFTTable> served{
      "FormsPrivateHFT", kFormsPrivateHFTVersion,
      FormsPrivateHFTTable{
          .header = TableHeaderFor<FormsPrivateHFTTable>(),
      }};
  return served;
}

}  // namespace verdant
