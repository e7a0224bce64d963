#pragma once
// Host exception frames and errors, the one way errors travel in the plug-in.
//
// Every callback the host calls runs its body through Guarded: a host error
// raised inside unwinds the body (destructors run), the frame is popped, and
// the callback answers its failure value. No exception leaves a callback.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "core/host/host_tables.h"

/// Thrown by the frame's restore procedure. It carries nothing: the error
/// code is always read from the host.
struct _miExceptionInfo {};

namespace vidadi {

/// The restore procedure of every frame the plug-in pushes. Never returns.
[[noreturn]] void ThrowHostException(void* data);

/// Raises a host error with why it was raised: what was asked, of which
/// object, and what stood in the way. The reason is kept for HostErrorText
/// while that error is handled (the next frame opened or error raised
/// forgets it), and the host is given it too, so that its alert and the
/// warning channel show it. Never returns.
[[noreturn]] void RaiseHostError(std::int32_t code, std::string reason);

/// Raises the error that a host call answered (rather than raised). Its
/// reason is what the host says the code means ("a folder where a file was
/// wanted"): the caller, which knows the file, names it around that. Never
/// returns.
[[noreturn]] void RaiseAnsweredError(std::int32_t code);

/// The code of the error being handled.
std::int32_t CurrentHostError();

/// The reason given for the error being handled, when it is of that code
/// and one was given (by the plug-in or the host); none otherwise.
std::optional<std::string> HostErrorReason(std::int32_t code);

/// What to tell the user of an error of that code: its reason when it is
/// the error being handled and one was given, else "host error N".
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

/// Raises a caught error again after clean-up, with the reason it was
/// raised with while that error is still the one being handled; does
/// nothing for 0.
void Reraise(std::int32_t code);

}  // namespace vidadi
