#pragma once
// "SOAP": the comments plug-in's table of SOAP requests, service discovery,
// synchronizer resources and tracker events. A selector table at version
// 0x10000 only; selectors 7 to 9 and 14 to 26 are always empty.

#include <cstdint>

#include "verd_icons.h"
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

// Ids are the resource synchronizer's; -1 is none. Texts are C texts,
// UTF-8. Every entry connects to the synchronizer first (starting it when
// needed), except kSoapSynchronizerEnabled and kSoapResourceRuntimeStarted.
//   27 kSoapCreateRootResource (urn) -> id
//   28 kSoapGetResourceId (url) -> id of a subscribed resource
//   29 kSoapAddResource (parent, url, unused, state 1..4, else 0) -> id
//   30 kSoapSetResourceState (id, state)
//   31 kSoapGetResourceInfo (id, record): fills a record whose size word is
//      at least sizeof(SoapResourceInfoRecord); `dependencies` (every
//      dependency at any depth) is host memory the caller frees, null for none
//   32 kSoapGetResourceContent (url) -> new cabinet of the feed, or null
//   33 kSoapRemoveResource (parent, id)
//   34 kSoapAddResourceClient (callback, client data): the callback gets
//      (id, record, client data) when a resource changes; one per client data
//   35 kSoapRemoveResourceClient (unused, client data)
//   39 kSoapGetResourceURL (id) -> host-memory C text or null (caller frees)
//   40 kSoapSynchronizerEnabled () -> bool, without connecting
//   41 kSoapSynchronizerNeeded () -> bool
//   42 kSoapResourceRuntimeStarted () -> bool
enum SoapResourceSelector : std::uint32_t {
  kSoapCreateRootResource = 27,
  kSoapGetResourceId = 28,
  kSoapAddResource = 29,
  kSoapSetResourceState = 30,
  kSoapGetResourceInfo = 31,
  kSoapGetResourceContent = 32,
  kSoapRemoveResource = 33,
  kSoapAddResourceClient = 34,
  kSoapRemoveResourceClient = 35,
  kSoapGetResourceURL = 39,
  kSoapSynchronizerEnabled = 40,
  kSoapSynchronizerNeeded = 41,
  kSoapResourceRuntimeStarted = 42,
};

struct SoapResourceInfoRecord {
  std::uint32_t size;  // sizeof(SoapResourceInfoRecord), set by the caller
  std::int32_t id;
  std::int32_t reserved;  // 0
  std::int32_t state;     // 1 to 4, any other state 5
  std::int32_t dependencyCount;
  std::int32_t* dependencies;  // host memory, the caller's; null when the count is 0
  std::int32_t status;         // HTTP status of the last synchronisation (404 unknown)
};

using SoapResourceClientProc = void (*)(std::int32_t id, const SoapResourceInfoRecord* record,
                                        void* clientData);

// A container is a tab of the tracker window; a source puts one resource
// (a feed) into a container. The plug-in keeps every registration for its
// life and replays it each time the window opens; the texts and icons the
// records point to are the caller's and must live as long.
//   36 kSoapTrackerEvent20 (const TrackerContainerRec*): a record whose
//      size is not sizeof(TrackerContainerRec) is ignored
//   37 kSoapTrackerEvent24 (const TrackerSourceRec*): likewise; while the
//      window is open the resource is placed at once and the callback hears
//      kTrackerEventResolve, then kTrackerEventPublish
//   38 kSoapTrackerResourceValue (id, cabinet): while the window is open the
//      cabinet (the caller's) becomes the resource's content, as a local
//      feed; nothing happens while it is closed
struct TrackerContainerRec {
  std::uint32_t size;  // sizeof(TrackerContainerRec)
  const char* urn;     // UTF-8
  SXText title;        // shown on the tab
  VerdIcon icon;       // or null for a tab with its title
  std::int32_t order;  // 0 or less: after all others
};

inline constexpr std::int32_t kTrackerEventResolve = 1;
inline constexpr std::int32_t kTrackerEventPublish = 3;
using TrackerSourceEventProc = void (*)(std::int32_t event, void* clientData);

struct TrackerSourceRec {
  std::uint32_t size;               // sizeof(TrackerSourceRec)
  const char* containerURN;         // UTF-8
  const char* url;                  // the resource to place
  std::int32_t reserved;            // 0
  TrackerSourceEventProc callback;  // or null
  void* clientData;
};
