#pragma once
// Free loopback ports for the servers that tests start. The ports come from
// a range of 100 starting at $VIDADI_TEST_PORT_BASE (21300 when unset), so
// test runs that share a machine can be given ranges of their own.

namespace verdant::testing {

/// A port of the range that nothing listens on now; 0 when all are taken.
int FreeLoopbackPort();

/// Waits until something accepts connections on the port (up to
/// `timeoutMs`); answers whether it did.
bool WaitForLoopbackPort(int port, int timeoutMs);

}  // namespace verdant::testing
