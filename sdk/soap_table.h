#pragma once
// "SOAP": the comments plug-in's table of SOAP requests, service discovery,
// synchronizer resources and tracker events. A selector table at version
// 0x10000 only; selectors 7 to 9 and 14 to 26 are always empty.

#include <cstdint>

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
