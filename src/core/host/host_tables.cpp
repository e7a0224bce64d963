/*
 * Defines the shared gHost and its null-tolerant test of tables.
 */
#include "core/host/host_tables.h"

namespace vidadi {

HostTables gHost;

bool IsPresent(const VerdTableHeader* table) {
  return table != nullptr && gHost.support && gHost.support->IsTablePresent(table);
}

}  // namespace vidadi
