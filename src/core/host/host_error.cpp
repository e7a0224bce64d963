#include "core/host/host_error.h"

#include <cstddef>
#include <utility>

namespace vidadi {

namespace {

/// The reason the plug-in gave for the error it raised last.
struct KeptDetail {
  std::int32_t code = 0;
  std::string text;
};

KeptDetail& Kept() {
  thread_local KeptDetail kept;
  return kept;
}

/// Raises the code alone: what the plug-in kept of an earlier reason goes.
[[noreturn]] void RaiseCodeOnly(std::int32_t code) {
  Kept().code = 0;
  gHost.core->RaiseError(code);
  // The host never returns from RaiseError; should it, unwind all the same.
  throw _miExceptionInfo{};
}

}  // namespace

void ThrowHostException(void* /*data*/) { throw _miExceptionInfo{}; }

void RaiseHostError(std::int32_t code, std::string reason) {
  Kept() = {code, std::move(reason)};
  const CoreTable* core = gHost.core.table;
  // The host keeps the reason too, and its alert shows it; an older host's
  // table ends before the entry, and its alert shows the code's meaning.
  if (core != nullptr &&
      core->header.size >=
          offsetof(CoreTable, RaiseErrorWithDetail) + sizeof core->RaiseErrorWithDetail &&
      core->RaiseErrorWithDetail != nullptr)
    core->RaiseErrorWithDetail(code, Kept().text.c_str());
  gHost.core->RaiseError(code);
  // The host never returns from RaiseError; should it, unwind all the same.
  throw _miExceptionInfo{};
}

void RaiseAnsweredError(std::int32_t code) { RaiseCodeOnly(code); }

void Reraise(std::int32_t code) {
  if (code == 0) return;
  if (std::optional<std::string> reason = HostErrorReason(code))
    RaiseHostError(code, std::move(*reason));
  RaiseCodeOnly(code);
}

std::int32_t CurrentHostError() { return gHost.core->CurrentErrorCode(); }

std::optional<std::string> HostErrorReason(std::int32_t code) {
  if (code == 0 || CurrentHostError() != code) return std::nullopt;
  const CoreTable* core = gHost.core.table;
  // The host keeps the reason of its current error, the plug-in's own
  // included: that one is never stale. An older host's table ends before
  // it, and then what the plug-in kept of its own raise is all there is.
  const bool hostKeeps = core != nullptr &&
                         core->header.size >= offsetof(CoreTable, CurrentErrorDetail) +
                                                  sizeof core->CurrentErrorDetail &&
                         core->CurrentErrorDetail != nullptr;
  if (!hostKeeps) {
    if (Kept().code == code) return Kept().text;
    return std::nullopt;
  }
  const char* detail = core->CurrentErrorDetail();
  if (detail != nullptr && *detail != '\0') return std::string(detail);
  return std::nullopt;
}

std::string HostErrorText(std::int32_t code) {
  return HostErrorReason(code).value_or("host error " + std::to_string(code));
}

StExceptionFrame::StExceptionFrame() {
  Kept().code = 0;  // what is raised inside is a new error
  gHost.core->PushExceptionFrame(nullptr, &ThrowHostException);
}

StExceptionFrame::~StExceptionFrame() { gHost.core->PopExceptionFrame(); }

}  // namespace vidadi
