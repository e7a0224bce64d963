/*
 * Holds the process-wide state of the HTTP service: whether it runs, and its open connections by
 * number. InitializeConduit has to come before OpenHttpConnection, whose number then leads to the
 * connection through HttpConnectionOf. After TerminateConduit the service can be initialized
 * again.
 */
#include "host/net/conduit_service.h"

#include <curl/curl.h>
#include <map>
#include <memory>

#include "host/net/http_transfer.h"
#include "host/runtime/core/host_errors.h"

namespace verdant {

namespace {

struct ConduitState {
  bool running = false;
  bool curlStarted = false;
  // Not reset by TerminateConduit, so an old number never comes to mean a new connection: after 1
  // and 2 and a restart, the next is 3.
  std::int32_t nextNumber = 1;
  std::map<std::int32_t, std::unique_ptr<HttpConnection>> connections;
};

ConduitState& State() {
  static ConduitState state;
  return state;
}

}  // namespace

void InitializeConduit() {
  ConduitState& state = State();
  if (state.running) return;
  if (!state.curlStarted) {
    // curl's global set-up is done once for the process and never undone:
    // cleaning it up while other libraries use TLS is unsafe.
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
      RaiseError(kErrGeneral, "Conduit: curl cannot start");
    state.curlStarted = true;
  }
  state.running = true;
}

bool ConduitRunning() { return State().running; }

std::int32_t OpenHttpConnection(const char* userAgent, const char* const* acceptTypes,
                                std::uint32_t flags) {
  ConduitState& state = State();
  if (!state.running)
    RaiseError(kErrGeneral, "Conduit.OpenConnection: the HTTP service is not started");
  std::vector<std::string> types;
  // The array ends with a null pointer; a null array gives an empty list.
  for (const char* const* type = acceptTypes; type != nullptr && *type != nullptr; ++type)
    types.emplace_back(*type);
  const std::int32_t number = state.nextNumber++;
  state.connections.emplace(
      number, std::make_unique<HttpConnection>(number, userAgent ? userAgent : "", std::move(types),
                                               flags));
  return number;
}

HttpConnection& HttpConnectionOf(std::int32_t connection) {
  const auto it = State().connections.find(connection);
  if (it == State().connections.end())
    RaiseError(kErrBadParameter,
               "Conduit: connection " + std::to_string(connection) + " is not open");
  return *it->second;
}

// The map is ordered by number, so its first entry has the lowest.
const HttpConnection* FirstHttpConnection() {
  const auto& connections = State().connections;
  return connections.empty() ? nullptr : connections.begin()->second.get();
}

// A number that is not open is ignored here, while HttpConnectionOf raises for it.
void CloseHttpConnection(std::int32_t connection) { State().connections.erase(connection); }

std::size_t OpenHttpConnectionCount() { return State().connections.size(); }

void TerminateConduit() {
  // Transfers end first, so that none is still running when the connections are destroyed.
  StopAllTransfers();
  State().connections.clear();
  State().running = false;
}

}  // namespace verdant
