#pragma once
// "SOAP": the comments plug-in's table of SOAP requests, service discovery,
// synchronizer resources and tracker events. A selector table at version
// 0x10000 only; selectors 7 to 9 and 14 to 26 are always empty.

#include <cstdint>

#include "verd_types.h"

inline constexpr const char* kSoapTableName = "SOAP";
inline constexpr std::uint32_t kSoapTableVersion = 0x10000;

enum SoapSelector : std::uint32_t {
  kSoapRequest = 1,
  kSoapRequestAsync = 2,
  kSoapAnswerZero3 = 3,
  kSoapAnswerZero4 = 4,
  kSoapConvertText5 = 5,
  kSoapConvertText6 = 6,
  kSoapNewBrowseQuery = 10,
  kSoapNewResolveQuery = 11,
  kSoapDiscoveryIdle = 12,
  kSoapDestroyQuery = 13,
  kSoapResourceFirst = 27,  // 27 to 35: resource-manager entries
  kSoapResourceLast = 35,
  kSoapTrackerEvent20 = 36,
  kSoapTrackerEvent24 = 37,
  kSoapTrackerResourceValue = 38,
  kSoapResourceStateFirst = 39,  // 39 to 42: resource-manager state
  kSoapResourceStateLast = 42,
};
inline constexpr std::uint32_t kSoapSelectorCount = 42;

// ==== service discovery (selectors 10 to 13) ====
// kSoapNewBrowseQuery (type, kind, callback, context) -> handle browses for
// "_" + type + "._tcp": kind 0 by multicast, 1 by unicast DNS, 2 both. The
// callback gets operation 0 for each service that appeared, 1 for each that
// went. kSoapNewResolveQuery (type, name, domain, kind, callback, context)
// -> handle resolves one service. kSoapDiscoveryIdle does nothing.
// kSoapDestroyQuery (handle, null allowed) stops the handle's requests and
// frees it. Callbacks run on the main thread; their records and texts are
// the plug-in's, valid for the call only.

struct SoapDiscoveryQueryRecord {
  SXText type;
  SXText name;
  SXText domain;
  std::int32_t nonLocal;  // 1 when the domain is not exactly "local."
};

struct SoapDiscoveryResolveRecord {
  SXText type;
  SXText name;
  SXText domain;  // resolve answers carry none: empty
  SXText target;
  std::int32_t port;
  SXText path;  // the TXT entry "path"
  std::int32_t nonLocal;
  std::int32_t reserved;  // 0
};

struct SoapDiscoveryHandle;

using SoapDiscoveryQueryProc = void (*)(std::int32_t operation,
                                        const SoapDiscoveryQueryRecord* record, void* context);
using SoapDiscoveryResolveProc = void (*)(const SoapDiscoveryResolveRecord* record, void* context);
// ==== end service discovery ====
