// The host's "Forms" table.
#include "forms_table.h"
#include "served_table.h"

namespace verdant {

ServedTable<FormsTable>& FormsServed() {
  static ServedTable<FormsTable> served{"Forms", kFormsVersion,
                                        FormsTable{
                                            .header = TableHeaderFor<FormsTable>(),
                                        }};
  return served;
}

}  // namespace verdant
