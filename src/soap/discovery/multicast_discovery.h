#pragma once
// Multicast discovery through the Avahi daemon (libavahi-client): each
// request has its own client and poll loop on its worker thread, run in
// slices of 0.25 s so that a stop is seen quickly.

#include <deque>

#include "soap/discovery/discover.h"
#include "soap/discovery/service_record.h"

namespace vidadi::discovery {

class CRendezvous : public CDiscover {
 public:
  DiscoveryRequest* Query(const std::string& type, QueryCallback callback, void* context) override;
  DiscoveryRequest* Resolve(const std::string& type, const std::string* domain,
                            const std::string& name, std::int32_t timeoutSeconds,
                            ResolveCallback callback, void* context) override;
};

/// Folds browse records ("operation" "add" or "remove") into the added and
/// removed dictionaries by name, a later record of a name replacing an
/// earlier one.
void FoldBrowseRecords(std::deque<ServiceRecord>& records, CAgg& added, CAgg& removed);

}  // namespace vidadi::discovery
