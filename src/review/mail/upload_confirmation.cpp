/*
 * Shows a two-button caution alert with a check box and turns its answer into yes or no, after
 * checks that can answer yes without showing it.
 */
#include "upload_confirmation.h"

#include "collab_mgr.h"
#include "host_tables.h"
#include "host_text.h"
#include "string_ids.h"
#include "verd_alert.h"

namespace vidadi {

namespace {

constexpr const char* kUploadWarningKey = "Vidadi:UploadWarning";
constexpr std::int32_t kSecondButton = 2;

}  // namespace

bool ConfirmCommentUpload(PDDoc doc) {
  const CVXCollabMgr* mgr = CVXCollabMgr::Get();
  if (doc == nullptr || mgr == nullptr || !mgr->HasUnsentChanges(doc)) return true;
  if (gHost.verdView->GetDontShowAgain(kUploadWarningKey) != 0) return true;
  const CHostText title(IDS_SENDCOMMENTS_SHOW_LABEL_TEXT);
  const CHostText message(IDS_SEND_COMMENTS_WARNING);
  const CHostText send(IDS_SEND);
  const CHostText cancel(IDS_CANCEL);
  // The record holds bare pointers into title, message, send and cancel, so those objects must
  // outlive ShowAlert.
  VerdAlertRecord alert{};
  alert.size = sizeof alert;
  alert.parent = gHost.verdView->DocOfPDDoc(doc);
  alert.title = title.get();
  alert.iconType = kVerdAlertCaution;
  alert.message = message.get();
  alert.buttons[0] = {1, send.get()};
  alert.buttons[1] = {1, cancel.get()};
  alert.checkBoxShown = 1;
  const std::int32_t answer = gHost.verdView->ShowAlert(&alert);
  if (alert.checkBoxChecked != 0) gHost.verdView->PutDontShowAgain(kUploadWarningKey, 1);
  // Cancel is the second button, so an answer of 1 gives true and 2 gives false.
  return answer != kSecondButton;
}

}  // namespace vidadi
