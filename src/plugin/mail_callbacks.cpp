#include "mail_callbacks.h"

#include "host_error.h"
#include "host_tables.h"
#include "pd_offline_mgr.h"

namespace vidadi {

bool MailWillSend() {
  return Guarded(true, [] {
    CPDOfflineMgr::Get().BeginMail();
    // Nothing records a review workflow in this build (the collaboration
    // manager answers no for every document), so no mail needs a warning.
    return true;
  });
}

bool MailDidSend() {
  return Guarded(true, [] {
    CPDOfflineMgr::Get().EndMail();
    return true;
  });
}

bool RegisterMailWillSend() {
  if (!IsPresent(gHost.sendMail)) return true;
  return Guarded(false, [] {
    gHost.sendMail->AddWillSendProc(&MailWillSend, nullptr);
    return true;
  });
}

bool RegisterMailDidSend() {
  if (!IsPresent(gHost.sendMail)) return true;
  return Guarded(false, [] {
    gHost.sendMail->AddDidSendProc(&MailDidSend, nullptr);
    return true;
  });
}

bool RemoveMailCallbacks() {
  if (!IsPresent(gHost.sendMail)) return true;
  return Guarded(false, [] {
    gHost.sendMail->RemoveProc(&MailDidSend);
    gHost.sendMail->RemoveProc(&MailWillSend);
    return true;
  });
}

}  // namespace vidadi
