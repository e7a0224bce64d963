#include "core/host/host_error.h"

#include <cstddef>

namespace vidadi {

void ThrowHostException(void* /*data*/) { throw _miExceptionInfo{}; }

void RaiseHostError(std::int32_t code) {
  gHost.core->RaiseError(code);
  // The host never returns from RaiseError; should it, unwind all the same.
  throw _miExceptionInfo{};
}

std::int32_t CurrentHostError() { return gHost.core->CurrentErrorCode(); }

std::string HostErrorText(std::int32_t code) {
  const CoreTable* core = gHost.core.table;
  // An older host's table ends before the detail.
  const bool told = core != nullptr &&
                    core->header.size >=
                        offsetof(CoreTable, CurrentErrorDetail) + sizeof core->CurrentErrorDetail &&
                    core->CurrentErrorDetail != nullptr && core->CurrentErrorCode() == code;
  const char* detail = told ? core->CurrentErrorDetail() : nullptr;
  if (detail != nullptr && *detail != '\0') return detail;
  return "host error " + std::to_string(code);
}

StExceptionFrame::StExceptionFrame() {
  gHost.core->PushExceptionFrame(nullptr, &ThrowHostException);
}

StExceptionFrame::~StExceptionFrame() { gHost.core->PopExceptionFrame(); }

}  // namespace vidadi
