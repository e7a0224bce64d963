#pragma once
// Unicast discovery through the system resolver (libresolv): one query on
// the worker thread of each request, PTR records for a browse, SRV and TXT
// records for a resolve.
//
// The name servers are the system's; VIDADI_DNS_SERVER=ADDRESS[:PORT]
// names another one (an IPv4 address), and LOCALDOMAIN the default domain,
// as for every program that uses the resolver.

#include "soap/discovery/discover.h"

namespace vidadi::discovery {

class CDNS : public CDiscover {
 public:
  DiscoveryRequest* Query(const std::string& type, QueryCallback callback, void* context) override;
  /// The time-out is not used: the resolver's own bounds the query.
  DiscoveryRequest* Resolve(const std::string& type, const std::string* domain,
                            const std::string& name, std::int32_t timeoutSeconds,
                            ResolveCallback callback, void* context) override;
};

}  // namespace vidadi::discovery
