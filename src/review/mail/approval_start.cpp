#include "review/mail/approval_start.h"

namespace vidadi {

namespace {

int gStarting = 0;

}  // namespace

StApprovalStart::StApprovalStart() { ++gStarting; }

StApprovalStart::~StApprovalStart() { --gStarting; }

bool IsApprovalStarting() { return gStarting > 0; }

}  // namespace vidadi
