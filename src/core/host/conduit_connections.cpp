#include "core/host/conduit_connections.h"

#include "core/host/host_error.h"
#include "core/host/host_tables.h"

namespace vidadi {

ConduitConnections gConnections;

namespace {
LastNetworkWork gLastWork = nullptr;
}  // namespace

void SetLastNetworkWork(LastNetworkWork work) { gLastWork = work; }

void CloseConduitConnections(const VerdNotice* /*notice*/, void* /*clientData*/) {
  if (!gHost.conduit) return;
  // The work says its own failures; at quit nobody else could be told.
  if (gLastWork != nullptr) Guarded(false, [] { return gLastWork(); });
  // at quit nobody can be told, and a connection that will not close dies with the process.
  Guarded(false, [] {
    // The main number keeps its value: nothing opens it again after quit.
    if (gConnections.main != kNoConnection) gHost.conduit->CloseConnection(gConnections.main);
    for (std::int32_t& connection : gConnections.further) {
      if (connection != kNoConnection) gHost.conduit->CloseConnection(connection);
      connection = kNoConnection;
    }
    gHost.conduit->Terminate();
    return true;
  });
  gHost.conduit = {};
}

}  // namespace vidadi
