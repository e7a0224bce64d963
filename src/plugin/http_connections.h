#pragma once
// Opening the plug-in's HTTP connections through "Conduit" at init.

namespace vidadi {

/// Starts the HTTP service and opens the main connection and the three
/// further ones. A connection that cannot be opened stays closed (-1).
void OpenConduitConnections();

}  // namespace vidadi
