#pragma once
// The SOAP test service (tests/soap/peer/soap_peer.py on python3-spyne),
// started on a free loopback port for the life of the object.

#include <sys/types.h>

#include <cstdint>
#include <string>

#include "tests/support/needs/machine_needs.h"

namespace verdant::e2e {

class SoapPeer {
 public:
  SoapPeer();
  ~SoapPeer();
  SoapPeer(const SoapPeer&) = delete;
  SoapPeer& operator=(const SoapPeer&) = delete;

  /// False, with why() saying so, when the service could not start.
  bool running() const { return port_ > 0; }
  const std::string& why() const { return why_; }
  std::string Url(const std::string& path) const;

 private:
  pid_t pid_ = -1;
  std::int32_t port_ = 0;
  std::string why_;
};

/// Leaves the test out when the peer is missing, and fails it under CI=true.
#define REQUIRE_SOAP_PEER(peer)                          \
  do {                                                   \
    if (!(peer).running()) VIDADI_MISSING((peer).why()); \
  } while (false)

}  // namespace verdant::e2e
