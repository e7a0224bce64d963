#pragma once
// Host errors and exception frames.
//
// A host error unwinds to the innermost exception frame: raising records the
// code and a detail text, then calls that frame's restore procedure, which
// throws. Plug-in frames throw the plug-in's own exception; host frames
// (StHostFrame) throw HostError for the host's own callers. Host code never
// swallows an exception it did not raise: a plug-in's exception passes
// through host frames untouched.

#include <cstdint>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core_table.h"

namespace verdant {

/// What a host frame throws: the code and the detail of the raised error.
class HostError : public std::runtime_error {
 public:
  HostError(std::int32_t code, const std::string& detail);
  std::int32_t code() const { return code_; }
  const std::string& detail() const { return detail_; }

 private:
  std::int32_t code_;
  std::string detail_;
};

/// Raises a host error: records code and detail (which file, which object,
/// why) and calls the innermost frame's restore procedure. With no frame
/// open it throws HostError. Never returns.
[[noreturn]] void RaiseError(std::int32_t code, std::string detail);

/// The code and detail of the last error raised (0 and "" before any).
std::int32_t CurrentErrorCode();
const std::string& CurrentErrorDetail();

/// Frames as Core serves them: strictly nested, one pop per push.
void PushExceptionFrame(void* data, VerdRestoreProc restore);
void PopExceptionFrame();
std::size_t ExceptionFrameDepth();

/// A host frame for the host's own code: a host error raised while it is
/// innermost arrives as HostError.
class StHostFrame {
 public:
  StHostFrame();
  ~StHostFrame();
  StHostFrame(const StHostFrame&) = delete;
  StHostFrame& operator=(const StHostFrame&) = delete;

 private:
  std::size_t depth_;
};

/// Runs a host operation at the table boundary: exceptions of the libraries
/// below (qpdf, the standard library) become host errors, whose detail starts
/// with `context` when given. Host errors and plug-in exceptions pass through.
template <typename Body>
decltype(auto) GuardHostOp(std::string_view context, Body&& body) {
  const auto withContext = [context](const char* why) {
    return context.empty() ? std::string(why) : std::string(context) + ": " + why;
  };
  try {
    return body();
  } catch (const HostError&) {
    throw;
  } catch (const std::bad_alloc&) {
    RaiseError(kErrNoMemory, withContext("out of memory"));
  } catch (const std::exception& error) {
    RaiseError(kErrGeneral, withContext(error.what()));
  }
}

template <typename Body>
decltype(auto) GuardHostOp(Body&& body) {
  return GuardHostOp(std::string_view{}, std::forward<Body>(body));
}

}  // namespace verdant
