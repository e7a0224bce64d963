#pragma once
// One HTTP connection of the Conduit service: a curl handle with the
// settings that every request on it uses.

#include <curl/curl.h>

#include <memory>
#include <string>
#include <vector>

#include "conduit_table.h"

namespace verdant {

struct HttpAuthentication {
  bool enabled = false;
  ConduitAuthProc proc = nullptr;
};

class HttpConnection {
 public:
  /// Takes over a handle from curl_easy_init.
  HttpConnection(CURL* curl, std::string userAgent, std::vector<std::string> acceptTypes,
                 std::uint32_t flags);

  void SetServerAuthentication(bool enabled);
  void SetServerLogin(ConduitAuthProc proc) { server_.proc = proc; }
  void SetProxyAuthentication(bool enabled);
  void SetProxyLogin(ConduitAuthProc proc) { proxy_.proc = proc; }
  void SetQuiet(bool quiet) { quiet_ = quiet; }
  void SetAutomaticCookies(bool automatic);
  void SetTimeouts(std::uint32_t connectMs, std::uint32_t transferMs);

  CURL* handle() const { return curl_.get(); }
  const std::string& userAgent() const { return userAgent_; }
  const std::vector<std::string>& acceptTypes() const { return acceptTypes_; }
  std::uint32_t flags() const { return flags_; }
  const HttpAuthentication& server() const { return server_; }
  const HttpAuthentication& proxy() const { return proxy_; }
  bool quiet() const { return quiet_; }
  bool automaticCookies() const { return automaticCookies_; }
  std::uint32_t connectTimeoutMs() const { return connectMs_; }
  std::uint32_t transferTimeoutMs() const { return transferMs_; }

 private:
  struct CurlCleanup {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
  };
  struct ListCleanup {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
  };

  std::unique_ptr<CURL, CurlCleanup> curl_;
  std::unique_ptr<curl_slist, ListCleanup> headers_;
  std::string userAgent_;
  std::vector<std::string> acceptTypes_;
  std::uint32_t flags_;
  HttpAuthentication server_;
  HttpAuthentication proxy_;
  bool quiet_ = false;
  bool automaticCookies_ = true;
  std::uint32_t connectMs_ = 0;
  std::uint32_t transferMs_ = 0;
};

}  // namespace verdant
