#pragma once
// Real peers of the discovery tests:
// - MdnsPeer: a private system bus (dbus-daemon) and avahi-daemon on it,
//   in a network namespace of its own whose link offers multicast (the
//   loopback device offers none to mDNS); services published with
//   avahi-publish. The test process talks to the daemon over the bus only.
// - DnsPeer: dnsmasq on a loopback port answering PTR, SRV and TXT
//   questions; the resolver is pointed at it for this process alone.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/soap/discovery/spawned_process.h"

namespace vidadi::testing {

class MdnsPeer {
 public:
  /// Null, with the reason in `why`, when a program is missing or the
  /// daemon does not come up. Sets DBUS_SYSTEM_BUS_ADDRESS for this process.
  static std::unique_ptr<MdnsPeer> Start(std::string& why);
  ~MdnsPeer();

  /// Publishes "name" of "_" + type + "._tcp" on `port` with TXT pairs;
  /// the publication ends when the returned process goes.
  std::unique_ptr<SpawnedProcess> Publish(const std::string& name, const std::string& type,
                                          int port, const std::vector<std::string>& txt,
                                          std::string& why);
  /// The IPv4 address of the daemon's link.
  static constexpr const char* kAddress = "169.254.27.1";

 private:
  std::filesystem::path folder_;
  std::string bus_;
  std::unique_ptr<SpawnedProcess> dbus_, avahi_;
  std::vector<std::unique_ptr<SpawnedProcess>> published_;
};

class DnsPeer {
 public:
  /// Starts dnsmasq with `records` (its --ptr-record=, --srv-host= and
  /// --txt-record= options) in the domain `domain`; sets VIDADI_DNS_SERVER
  /// and LOCALDOMAIN for this process. Null, with `why`, when it cannot.
  static std::unique_ptr<DnsPeer> Start(const std::string& domain,
                                        const std::vector<std::string>& records, std::string& why);
  ~DnsPeer();

 private:
  std::filesystem::path folder_;
  std::unique_ptr<SpawnedProcess> dnsmasq_;
};

}  // namespace vidadi::testing
