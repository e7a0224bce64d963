// The host's "Forms" table.
#include "forms_table.h"
#include "served_table.h"

namespace verdant {

namespace {

// The operations, in the order the struct declares them.
const FormsTable kOperations = {
    .header = TableHeaderFor<FormsTable>(),

};

}  // namespace

ServedTable<FormsTable>& FormsServed() {
  static ServedTable<FormsTable> served{"Forms", kFormsVersion, kOperations};
  return served;
}

}  // namespace verdant
