#pragma once
// One HTTP connection of the Conduit service: the settings that every
// request made on it starts with, and its cookies.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "conduit_table.h"
#include "host/net/cookie_jar.h"

namespace verdant {

struct HttpAuthentication {
  bool enabled = false;
  ConduitAuthProc proc = nullptr;
};

/// What a request copies from its connection when it is made.
struct HttpSettings {
  std::int32_t connection = -1;
  std::string userAgent;
  std::vector<std::string> acceptTypes;
  HttpAuthentication server;
  HttpAuthentication proxy;
  bool quiet = false;
  std::shared_ptr<CookieJar> cookies;  // null: only the cookies a request carries
  std::uint32_t connectMs = 0;
  std::uint32_t transferMs = 0;  // the longest silence of the server
};

class HttpConnection {
 public:
  HttpConnection(std::int32_t number, std::string userAgent, std::vector<std::string> acceptTypes,
                 std::uint32_t flags);

  void SetServerAuthentication(bool enabled) { settings_.server.enabled = enabled; }
  void SetServerLogin(ConduitAuthProc proc) { settings_.server.proc = proc; }
  void SetProxyAuthentication(bool enabled) { settings_.proxy.enabled = enabled; }
  void SetProxyLogin(ConduitAuthProc proc) { settings_.proxy.proc = proc; }
  void SetQuiet(bool quiet) { settings_.quiet = quiet; }
  void SetAutomaticCookies(bool automatic);
  void SetTimeouts(std::uint32_t connectMs, std::uint32_t transferMs);

  const HttpSettings& settings() const { return settings_; }
  const std::string& userAgent() const { return settings_.userAgent; }
  const std::vector<std::string>& acceptTypes() const { return settings_.acceptTypes; }
  std::uint32_t flags() const { return flags_; }
  const HttpAuthentication& server() const { return settings_.server; }
  const HttpAuthentication& proxy() const { return settings_.proxy; }
  bool quiet() const { return settings_.quiet; }
  bool automaticCookies() const { return settings_.cookies != nullptr; }
  std::uint32_t connectTimeoutMs() const { return settings_.connectMs; }
  std::uint32_t transferTimeoutMs() const { return settings_.transferMs; }

 private:
  HttpSettings settings_;
  std::uint32_t flags_;
};

}  // namespace verdant
