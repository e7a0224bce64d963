/*
 * Ties each approval button to its host name, its review library function and the action a click
 * runs. IsEnabled asks about the function that LibraryFunction names and Execute later calls that
 * same one, so the two must stay on the same constant.
 */
#include "review/approval/approval_tool_buttons.h"

#include "core/host/cached_atom.h"
#include "core/host/host_names.h"
#include "core/objects/pdf_names.h"
#include "review/approval/approval_actions.h"

namespace vidadi {

namespace {

CachedAtom& gSend = host_names::gApprovalSend;
CachedAtom& gDone = host_names::gApprovalDone;
CachedAtom& gReject = host_names::gApprovalReject;
CachedAtom& gSeparator = host_names::gApprovalSeparator;

}  // namespace

SXAtom CVXApprovalToolButton::GetGroupType() { return pdf_names::gNone.Get(); }

bool CVXApprovalToolButton::IsEnabled() {
  // Null is ruled out first, since IsApprovalButtonEnabled makes a script string of the name.
  return LibraryFunction() != nullptr &&
         IsApprovalButtonEnabled(RequiresNewComment(), LibraryFunction());
}

void CVXApprovalToolButton::PlaceButton() { Setup(nullptr); }

SXAtom CVXSendForApprovalToolButton::GetName() { return gSend.Get(); }
SXAtom CVXApprovalDoneToolButton::GetName() { return gDone.Get(); }
SXAtom CVXApprovalRejectToolButton::GetName() { return gReject.Get(); }
SXAtom CVXApprovalSeparatorToolButton::GetName() { return gSeparator.Get(); }

const char* CVXSendForApprovalToolButton::LibraryFunction() { return kContinueApproval; }
const char* CVXApprovalDoneToolButton::LibraryFunction() { return kEndApproval; }
const char* CVXApprovalRejectToolButton::LibraryFunction() { return kRejectApproval; }

void CVXSendForApprovalToolButton::Execute() { ContinueApproval(); }
// The answer is dropped: on false the workflow record stays, so IsEnabled can still find the
// approval.
void CVXApprovalDoneToolButton::Execute() { EndApproval(); }
void CVXApprovalRejectToolButton::Execute() { RejectApproval(); }

}  // namespace vidadi
