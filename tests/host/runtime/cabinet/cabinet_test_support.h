#pragma once
// Shared helpers of the host cabinet tests: the served table and memory
// streams whose bytes a test can read back.

#include <memory>
#include <string>

#include "host/runtime/core/host_errors.h"
#include "host/runtime/files/host_stream.h"
#include "host/runtime/files/memory_stream.h"
#include "host/tables/served_tables.h"

namespace verdant::cabinet_testing {

inline const SXExtraTable& Sx() { return SXExtraServed().table; }

/// Owns a cabinet handle for a test.
struct OwnedCabinet {
  SXCabinet handle = Sx().NewCabinet();
  OwnedCabinet() = default;
  explicit OwnedCabinet(SXCabinet h) : handle(h) {}
  OwnedCabinet(const OwnedCabinet&) = delete;
  OwnedCabinet& operator=(const OwnedCabinet&) = delete;
  ~OwnedCabinet() { Sx().DestroyCabinet(handle); }
  operator SXCabinet() const { return handle; }
};

inline std::string Written(SXCabinet cabinet) {
  SXStream stream = AdoptStream(std::make_unique<MemoryStream>());
  Sx().WriteCabinet(cabinet, stream);
  const auto& bytes = static_cast<MemoryStream&>(StreamOf(stream)).bytes();
  std::string text(bytes.begin(), bytes.end());
  CloseStream(stream);
  return text;
}

inline SXCabinet Read(const std::string& text) {
  SXStream stream = OpenMemoryStream(text.data(), text.size());
  SXCabinet cabinet = nullptr;
  try {
    cabinet = Sx().ReadCabinet(stream);
  } catch (...) {
    CloseStream(stream);
    throw;
  }
  CloseStream(stream);
  return cabinet;
}

}  // namespace verdant::cabinet_testing
