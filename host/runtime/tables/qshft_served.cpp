// The host's "QSHFT" table.
#include "qshft_table.h"
#include "served_table.h"
// ==== includes: registrations ====
// ==== end includes: registrations ====

namespace verdant {

ServedTable<QSHFTTable>& QSHFTServed() {
  static ServedTable<QSHFTTable> served{"QSHFT", kQSHFTVersion,
                                        QSHFTTable{
                                            .header = TableHeaderFor<QSHFTTable>(),
                                            // ==== registrations ====
                                            // ==== end registrations ====
                                        }};
  return served;
}

}  // namespace verdant
