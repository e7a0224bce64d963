#include "plugin/mail_callbacks.h"

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/review/pd_offline_mgr.h"

namespace vidadi {

bool MailWillSend() {
  // A mail callback must not stop the user's mail; true lets it go.
  return Guarded(true, [] {
    CPDOfflineMgr::Get().BeginMail();
    // Nothing records a review workflow in this build (the collaboration
    // manager answers no for every document), so no mail needs a warning.
    return true;
  });
}

bool MailDidSend() {
  // A mail callback must not stop the user's mail; the offline copies catch up at the next mail.
  return Guarded(true, [] {
    CPDOfflineMgr::Get().EndMail();
    return true;
  });
}

bool RegisterMailWillSend() {
  if (!IsPresent(gHost.sendMail)) return true;
  // False fails the start-up step, which the host reports.
  return Guarded(false, [] {
    gHost.sendMail->AddWillSendProc(&MailWillSend, nullptr);
    return true;
  });
}

bool RegisterMailDidSend() {
  if (!IsPresent(gHost.sendMail)) return true;
  // False fails the start-up step, which the host reports.
  return Guarded(false, [] {
    gHost.sendMail->AddDidSendProc(&MailDidSend, nullptr);
    return true;
  });
}

bool RemoveMailCallbacks() {
  if (!IsPresent(gHost.sendMail)) return true;
  // At unload nobody can be told; the host drops the callbacks with the plug-in.
  return Guarded(false, [] {
    gHost.sendMail->RemoveProc(&MailDidSend);
    gHost.sendMail->RemoveProc(&MailWillSend);
    return true;
  });
}

}  // namespace vidadi
