#pragma once
// Helpers of the aggregate value tests, which run against the live host.

#include <string>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "tests/support/live_host.h"

namespace vidadi::agg_testing {

inline void StartHost() { verdant::testing::LiveHost(); }

inline CTextStringPtr Text(const char* text) {
  return CTextStringPtr(TextString::Create(text, kTextPDF));
}

inline CAgg TextValue(const char* text) { return CAgg(Text(text).get()); }

inline std::string BytesOf(CAgg value) {
  TextString* text = value.AsTextString();
  return std::string(TextString::GetBytes(text),
                     static_cast<std::size_t>(TextString::GetLength(text)));
}

inline CAgg ArrayOf(std::initializer_list<CAgg> elements) {
  CAgg value;
  CAggArray& array = value.AsArray();
  for (const CAgg& element : elements) array.PushBack(element);
  return value;
}

/// A low-level document for the test's lifetime.
struct ScratchZilDoc {
  ZilDoc doc = gHost.zil->NewDoc(0);
  ~ScratchZilDoc() { gHost.zil->CloseDoc(doc); }
};

}  // namespace vidadi::agg_testing
