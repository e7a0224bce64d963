#include "plugin/mail_callbacks.h"

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/review/pd_offline_mgr.h"
#include "core/warnings/warning_channel.h"

namespace vidadi {

bool MailWillSend() {
  // A mail callback must not stop the user's mail; true lets it go.
  return Guarded(true, WarnOnError("prepare the offline copies for a mail", ""), [] {
    CPDOfflineMgr::Get().BeginMail();
    // Nothing records a review workflow in this build (the collaboration
    // manager answers no for every document), so no mail needs a warning.
    return true;
  });
}

bool MailDidSend() {
  // A mail callback must not stop the user's mail; the offline copies catch up at the next mail.
  return Guarded(true, WarnOnError("bring the offline copies up to date after a mail", ""), [] {
    CPDOfflineMgr::Get().EndMail();
    return true;
  });
}

bool RegisterMailWillSend() {
  if (!IsPresent(gHost.sendMail)) return true;
  // False fails the start-up step.
  return Guarded(false, WarnOnError("register for mail about to be sent", ""), [] {
    gHost.sendMail->AddWillSendProc(&MailWillSend, nullptr);
    return true;
  });
}

bool RegisterMailDidSend() {
  if (!IsPresent(gHost.sendMail)) return true;
  // False fails the start-up step.
  return Guarded(false, WarnOnError("register for mail sent", ""), [] {
    gHost.sendMail->AddDidSendProc(&MailDidSend, nullptr);
    return true;
  });
}

bool RemoveMailCallbacks() {
  if (!IsPresent(gHost.sendMail)) return true;
  // At unload the log is the one place left to say it; the host drops the callbacks with the
  // plug-in.
  return Guarded(false, WarnOnError("unregister the mail callbacks", ""), [] {
    gHost.sendMail->RemoveProc(&MailDidSend);
    gHost.sendMail->RemoveProc(&MailWillSend);
    return true;
  });
}

}  // namespace vidadi
