#pragma once
// A loopback HTTP proxy of our own in front of a real server (Apache), for
// fault tests: it forwards every request as it is, and on a switch answers
// slowly, or answers a status of its own (a 500) instead of forwarding.
// Stopped, and its folder removed, when the object goes.
//
//   auto proxy = verdant::testing::FaultProxy::Start(apache->port(), why);
//   proxy->Set(10, 0);    // every answer 10 s late
//   proxy->Set(0, 500);   // every request answered 500
//   proxy->Set(0, 507, "PUT");  // every upload answered 507
//   proxy->Set(0, FaultProxy::kCutConnection, "PUT");  // every upload cut off
//   proxy->Set(0, 0);     // plain forwarding again

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include "tests/support/peer_required.h"

namespace verdant::testing {

class FaultProxy {
 public:
  /// Null, with the reason in `why`, when python3 is missing or the proxy
  /// does not come up.
  static std::unique_ptr<FaultProxy> Start(int upstreamPort, std::string& why);
  ~FaultProxy();
  FaultProxy(const FaultProxy&) = delete;
  FaultProxy& operator=(const FaultProxy&) = delete;

  int port() const { return port_; }
  /// "http://127.0.0.1:PORT" + path.
  std::string Url(const std::string& path) const;
  /// From the next request on: answers wait `delaySeconds`; a `status`
  /// other than 0 is answered by the proxy instead of the server
  /// (kCutConnection: the connection is cut once the request is read);
  /// with a `method` ("PUT"), only its requests are slowed or failed.
  void Set(double delaySeconds, int status, const std::string& method = {}) const;
  static constexpr int kCutConnection = -1;
  /// Every request so far, one "METHOD PATH STATUS" line each.
  std::string Requests() const;
  /// How many requests it has answered so far.
  std::size_t RequestCount() const;
  /// Waits until it has answered more than `count` requests; false when
  /// `seconds` pass first.
  bool AwaitRequestsBeyond(std::size_t count, int seconds = 30) const;

 private:
  FaultProxy(std::filesystem::path folder, int port, pid_t pid)
      : folder_(std::move(folder)), port_(port), pid_(pid) {}

  std::filesystem::path folder_;
  int port_;
  pid_t pid_;
};

}  // namespace verdant::testing
