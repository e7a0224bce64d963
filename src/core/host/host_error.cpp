#include "host_error.h"

namespace vidadi {

void ThrowHostException(void* /*data*/) { throw _miExceptionInfo{}; }

void RaiseHostError(std::int32_t code) {
  gHost.core->RaiseError(code);
  // The host never returns from RaiseError; should it, unwind all the same.
  throw _miExceptionInfo{};
}

std::int32_t CurrentHostError() { return gHost.core->CurrentErrorCode(); }

StExceptionFrame::StExceptionFrame() {
  gHost.core->PushExceptionFrame(nullptr, &ThrowHostException);
}

StExceptionFrame::~StExceptionFrame() { gHost.core->PopExceptionFrame(); }

}  // namespace vidadi
