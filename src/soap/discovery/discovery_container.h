#pragma once
// The requests that one script object or table handle started, each with
// the discovery object that made it, released together.

#include <memory>
#include <utility>
#include <vector>

#include "soap/discovery/discover.h"

namespace vidadi::discovery {

class RequestList {
 public:
  RequestList() = default;
  ~RequestList() { ReleaseAll(); }
  RequestList(const RequestList&) = delete;
  RequestList& operator=(const RequestList&) = delete;

  void Add(std::unique_ptr<CDiscover> discover, DiscoveryRequest* request) {
    entries_.emplace_back(std::move(discover), request);
  }
  /// Releases every request still held; a second call does nothing.
  void ReleaseAll() {
    for (auto& [discover, request] : entries_) {
      if (request != nullptr) discover->Release(request);
      request = nullptr;
    }
  }
  std::size_t size() const { return entries_.size(); }

 private:
  std::vector<std::pair<std::unique_ptr<CDiscover>, DiscoveryRequest*>> entries_;
};

}  // namespace vidadi::discovery
