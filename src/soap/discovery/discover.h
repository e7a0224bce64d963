#pragma once
// Finding services of a type and resolving one of them to a host and a
// port, by multicast on the local link or by unicast DNS. Every request
// runs on a worker thread of its own; its results reach the caller on the
// main thread, from an idle procedure.

#include <cstdint>
#include <memory>
#include <string>

#include "core/agg/agg.h"

namespace vidadi::discovery {

class DiscoveryRequest;

/// Services that appeared and went since the last call: each empty, or a
/// dictionary by service name of {name, type, domain}. Main thread.
using QueryCallback = void (*)(CAgg& added, CAgg& removed, void* context);
/// A service resolved: its name and a dictionary of "target", "port" and the
/// TXT pairs ("name" too for unicast); empty after a multicast time-out.
using ResolveCallback = void (*)(const std::string& name, CAgg& result, void* context);

/// The kinds of discovery.
enum class DiscoveryKind : std::int32_t { kMulticast = 0, kUnicast = 1 };

class CDiscover {
 public:
  virtual ~CDiscover() = default;
  /// Starts browsing for "_" + type + "._tcp".
  virtual DiscoveryRequest* Query(const std::string& type, QueryCallback callback,
                                  void* context) = 0;
  /// Starts resolving the service `name` of `type` in `domain` (null: the
  /// kind's default). `timeoutSeconds` bounds a multicast resolve.
  virtual DiscoveryRequest* Resolve(const std::string& type, const std::string* domain,
                                    const std::string& name, std::int32_t timeoutSeconds,
                                    ResolveCallback callback, void* context) = 0;
  /// Stops the request (waiting for its worker) and frees it.
  void Release(DiscoveryRequest* request);

  /// A multicast or unicast discovery; null for any other kind.
  static std::unique_ptr<CDiscover> Create(std::int32_t kind);
};

/// The browse type of a service type: "_" + type + "._tcp".
std::string RegistrationType(const std::string& type);

}  // namespace vidadi::discovery
