#pragma once
// Engine calls from the plug-in: whatever the engine raises, the caller
// sees host error 1 (script failures have their own way, see QSMemberRef).

#include <cstdint>
#include <optional>
#include <type_traits>

#include "core/host/host_error.h"
#include "core/warnings/warning_channel.h"

namespace vidadi {

/// The host error of every failed engine call.
inline constexpr std::int32_t kScriptEngineError = 1;

/// Raises host error 1; never returns.
[[noreturn]] void RaiseQSError();

/// Runs one engine call in a frame; a host error there becomes host error 1.
template <typename Body>
auto QSGuarded(Body&& body) {
  using Result = decltype(body());
  if constexpr (std::is_void_v<Result>) {
    if (CatchHostError(body) != 0) RaiseQSError();
  } else {
    std::optional<Result> result;
    if (CatchHostError([&] { result.emplace(body()); }) != 0) RaiseQSError();
    return *result;
  }
}

/// Runs a release in a frame (for destructors): its failure does not
/// travel on, and is written to the warning channel.
template <typename Body>
void QSQuietly(Body&& body, const char* operation = "release a value of the script engine") {
  WarnOfHostError(operation, "", body);
}

}  // namespace vidadi
