#pragma once
// Host exception frames and errors, the one way errors travel in the plug-in.
//
// Every callback the host calls runs its body through Guarded: a host error
// raised inside unwinds the body (destructors run), the frame is popped, and
// the callback answers its failure value. No exception leaves a callback.

#include <cstdint>
#include <string>
#include <utility>

#include "core/host/host_tables.h"

/// Thrown by the frame's restore procedure. It carries nothing: the error
/// code is always read from the host.
struct _miExceptionInfo {};

namespace vidadi {

/// The restore procedure of every frame the plug-in pushes. Never returns.
[[noreturn]] void ThrowHostException(void* data);

/// Raises a host error; never returns.
[[noreturn]] void RaiseHostError(std::int32_t code);

/// The code of the error being handled.
std::int32_t CurrentHostError();

/// What to tell the user of an error of that code: the host's reason when
/// it is the error being handled and the host gave one, else "host error N".
std::string HostErrorText(std::int32_t code);

/// Pushes a host exception frame for its lifetime.
class StExceptionFrame {
 public:
  StExceptionFrame();
  ~StExceptionFrame();
  StExceptionFrame(const StExceptionFrame&) = delete;
  StExceptionFrame& operator=(const StExceptionFrame&) = delete;
};

/// Runs body inside a host exception frame. Answers the body's result, or
/// failValue when a host error was raised; then report(code) is called with
/// the error's code.
template <typename Result, typename Report, typename Body>
Result Guarded(Result failValue, Report&& report, Body&& body) {
  std::int32_t code = 0;
  try {
    const StExceptionFrame frame;
    return body();
  } catch (const _miExceptionInfo&) {
    code = CurrentHostError();
  }
  report(code);
  return failValue;
}

/// Guarded without a report: the error is swallowed into failValue.
template <typename Result, typename Body>
Result Guarded(Result failValue, Body&& body) {
  return Guarded(
      failValue, [](std::int32_t) {}, std::forward<Body>(body));
}

/// Runs body in a frame; answers the error code it raised, or 0. For code
/// that must restore its state before the error travels on (see Reraise).
template <typename Body>
std::int32_t CatchHostError(Body&& body) {
  try {
    const StExceptionFrame frame;
    body();
    return 0;
  } catch (const _miExceptionInfo&) {
    return CurrentHostError();
  }
}

/// Raises a kept error again after clean-up; does nothing for 0.
inline void Reraise(std::int32_t code) {
  if (code != 0) RaiseHostError(code);
}

}  // namespace vidadi
