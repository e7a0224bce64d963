#include "soap/discovery/discover.h"

#include "soap/discovery/discovery_request.h"
#include "soap/discovery/multicast_discovery.h"
#include "soap/discovery/unicast_discovery.h"

namespace vidadi::discovery {

std::string RegistrationType(const std::string& type) { return "_" + type + "._tcp"; }

void CDiscover::Release(DiscoveryRequest* request) { DiscoveryRequest::Release(request); }

std::unique_ptr<CDiscover> CDiscover::Create(std::int32_t kind) {
  switch (kind) {
    case static_cast<std::int32_t>(DiscoveryKind::kMulticast):
      return std::make_unique<CRendezvous>();
    case static_cast<std::int32_t>(DiscoveryKind::kUnicast):
      return std::make_unique<CDNS>();
    default:
      return nullptr;
  }
}

}  // namespace vidadi::discovery
