#include "host/runtime/core/host_errors.h"

#include <cstdio>
#include <vector>

namespace verdant {

namespace {

struct ExceptionFrame {
  void* data;
  VerdRestoreProc restore;
};

struct ErrorState {
  std::vector<ExceptionFrame> frames;
  std::int32_t code = 0;
  std::string detail;
};

ErrorState& State() {
  static ErrorState state;
  return state;
}

std::string DescribeError(std::int32_t code, const std::string& detail) {
  char number[16];
  std::snprintf(number, sizeof number, "%#x", static_cast<unsigned>(code));
  return detail.empty() ? std::string("host error ") + number
                        : detail + " (host error " + number + ")";
}

[[noreturn]] void ThrowHostError(void* /*data*/) { throw HostError(State().code, State().detail); }

}  // namespace

HostError::HostError(std::int32_t code, const std::string& detail)
    : std::runtime_error(DescribeError(code, detail)), code_(code), detail_(detail) {}

void RaiseError(std::int32_t code, std::string detail) {
  ErrorState& state = State();
  state.code = code;
  state.detail = std::move(detail);
  if (!state.frames.empty()) {
    const ExceptionFrame frame = state.frames.back();
    frame.restore(frame.data);
  }
  // No frame, or a restore procedure that broke its contract by returning.
  throw HostError(state.code, state.detail);
}

std::int32_t CurrentErrorCode() { return State().code; }
const std::string& CurrentErrorDetail() { return State().detail; }

void PushExceptionFrame(void* data, VerdRestoreProc restore) {
  State().frames.push_back(ExceptionFrame{data, restore});
}

void PopExceptionFrame() {
  // An unbalanced pop must not corrupt the frames of callers further out.
  if (!State().frames.empty()) State().frames.pop_back();
}

std::size_t ExceptionFrameDepth() { return State().frames.size(); }

StHostFrame::StHostFrame() : depth_(ExceptionFrameDepth()) {
  PushExceptionFrame(nullptr, &ThrowHostError);
}

StHostFrame::~StHostFrame() {
  // Frames pushed inside and not popped (a callee unwound past its own pop)
  // go with this one.
  while (ExceptionFrameDepth() > depth_) PopExceptionFrame();
}

}  // namespace verdant
