#pragma once
// The plug-in's HTTP connections: one main connection and three more.
//
// Opened by init through "Conduit"; closed when the host says it quits
// (notification 1), which also lets go of the table.

#include <array>
#include <cstdint>

#include "verd_notifications.h"

namespace vidadi {

inline constexpr std::int32_t kNoConnection = -1;
inline constexpr std::size_t kFurtherConnectionCount = 3;

struct ConduitConnections {
  std::int32_t main = kNoConnection;
  // 0 until init has tried to open them, then a number or kNoConnection
  // (the host numbers connections from 1, so 0 is never one of them).
  std::array<std::int32_t, kFurtherConnectionCount> further{0, 0, 0};
};

extern ConduitConnections gConnections;

/// Handler of notification 1: runs the last network work, then closes the
/// open connections, stops the HTTP service and forgets the "Conduit" table.
void CloseConduitConnections(const VerdNotice* notice, void* clientData);

/// Work that needs the network once more as the program quits (sends still
/// under way), run before the connections close; the plug-in's start-up
/// wires it, null takes it away. It answers true.
using LastNetworkWork = bool (*)();
void SetLastNetworkWork(LastNetworkWork work);

}  // namespace vidadi
