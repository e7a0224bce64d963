#pragma once
// The Conduit service: the process's HTTP connections by number.

#include <cstdint>

#include "host/net/http_connection.h"

namespace verdant {

void InitializeConduit();
bool ConduitRunning();
/// A new connection's number (from 1), or -1 when curl cannot make one.
/// Raises kErrGeneral when the service is not started.
std::int32_t OpenHttpConnection(const char* userAgent, const char* const* acceptTypes,
                                std::uint32_t flags);
/// The connection of a number; raises kErrBadParameter for one not open.
HttpConnection& HttpConnectionOf(std::int32_t connection);
/// The open connection with the lowest number, or null.
const HttpConnection* FirstHttpConnection();
void CloseHttpConnection(std::int32_t connection);
std::size_t OpenHttpConnectionCount();
/// Closes every connection, cancels the transfers still running and waits
/// for their threads.
void TerminateConduit();

}  // namespace verdant
