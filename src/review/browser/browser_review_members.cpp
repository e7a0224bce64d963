// The Collab members the browser-based review wizard of the review library
// calls for what only the program can do: its defaults, the upload of the
// review's copy, the initiator's record and the invitation.
#include "review/browser/browser_review_members.h"

#include <array>

#include "core/agg/agg.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/prefs/pref_mgr.h"
#include "core/text/host_text.h"
#include "review/browser/browser_review_start.h"
#include "review/collab/collab_mgr.h"
#include "review/collab/review_locations.h"
#include "review/workflow/utf8_texts.h"

namespace vidadi {

namespace {

const QSHFTTable& QS() { return *gHost.qshft.table; }

// The chooser is told the size of the array built from this constant, so changing the number here
// changes the buffer and the limit together.
constexpr std::size_t kFolderCapacity = 4096;

/// Only the program's own wizard (inside a start) or a privileged script.
bool Allowed(CollabCall& call) {
  // The tests run left to right and stop at the first that holds, so kCollabErrRefused is set only
  // when no start is under way and the script has no privilege. A member that gets false here
  // returns at once, before it touches a document, a preference or the chooser.
  return IsBrowserReviewStarting() || call.IsPrivileged() || call.Fail(kCollabErrRefused);
}

/// Runs a step; a refusal ends the call with its message.
template <typename Step>
bool RunStep(CollabCall& call, Step&& step) {
  // Only a BrowserReviewRefusal becomes a failed call with its text. Other errors, such as the
  // host error RecordUploadedReview raises when its record cannot be found again, are not handled
  // here.
  try {
    step();
  } catch (const BrowserReviewRefusal& refusal) {
    return call.Fail(kCollabErrFailed, refusal.what());
  }
  return true;
}

// Reads two neighbouring arguments: StoreOf(call, 2) takes cStoreKind at 2 and cStoreSettings at
// 3. The pair must stay adjacent and in this order in the Parse lists. An absent argument becomes
// an empty string.
BrowserReviewStore StoreOf(CollabCall& call, std::size_t first) {
  return {call.String(first).value_or(""), call.String(first + 1).value_or("")};
}

// The same pairing for cTo and cCc: Upload and Record pass 4, Invite passes 1 because its list has
// neither document nor store.
BrowserReviewInvitees InviteesOf(CollabCall& call, std::size_t first) {
  return {call.String(first).value_or(""), call.String(first + 1).value_or("")};
}

bool GetDefaults(CollabCall& call) {
  if (!Allowed(call)) return false;
  std::string folder;
  // The same preference RememberUploadFolder writes after an upload; the two names must stay equal
  // or the wizard no longer offers the last folder.
  CAgg& last = CVXPrefMgr::Instance().GetValue("lastBBRURL");
  if (last.GetKind() != kAggEmpty) folder = ReviewUtf8(CHostText(last.AsTextString()));
  std::string kind, settings;
  // Without a manager or a default kind both texts stay empty, and settings are looked up only for
  // a kind that has a name. The answer still carries all three properties.
  if (CVXCollabMgr* mgr = CVXCollabMgr::Get()) {
    kind = mgr->StoreKinds().DefaultKind();
    if (!kind.empty()) settings = mgr->StoreKinds().Settings(kind).value_or("");
  }
  const QSHFTObject answer = QS().NewObjectOfClass(call.engine(), "Object");
  // Key and value belong to this call and are released once the property is put; the answer object
  // is likewise released after SetObject has taken it.
  const auto put = [&](const char* name, const std::string& text) {
    const QSHFTValue key = QS().NewStringValue(call.engine(), name);
    const QSHFTValue value = QS().NewStringValue(call.engine(), text.c_str());
    QS().PutProperty(answer, key, value);
    QS().ReleaseValue(value);
    QS().ReleaseValue(key);
  };
  put("folder", folder);
  put("storeKind", kind);
  put("storeSettings", settings);
  call.SetObject(answer);
  QS().ReleaseObject(answer);
  return true;
}

/// The folder chooser of the upload and comment folders: a folder's URL,
/// nothing when the user cancelled.
bool ChooseFolder(CollabCall& call) {
  if (!Allowed(call)) return false;
  std::array<char, kFolderCapacity> chosen{};
  // A cancelled chooser is a success with no value set, so the script can tell it from a refusal.
  if (!gHost.verdViewUI->ChooseFolder("", "", chosen.data(),
                                      static_cast<std::int32_t>(chosen.size())))
    return true;
  const CHostPath path(chosen.data(), true);
  if (path.HasPath()) call.SetString(URLOfPath(path, true));
  return true;
}

bool Upload(CollabCall& call) {
  if (!call.Parse({{"oDoc", ArgKind::kObject, false},
                   {"cFolder", ArgKind::kString, false},
                   {"cStoreKind", ArgKind::kString, false},
                   {"cStoreSettings", ArgKind::kString, false},
                   {"cTo", ArgKind::kString},
                   {"cCc", ArgKind::kString}}) ||
      !Allowed(call))
    return false;
  const PDDoc doc = CollabCall::DocOf(call.Object(0));
  if (doc == nullptr) return call.Fail(kCollabErrNotFound);
  // The address set as the result is the text to hand back to the record and invitation members:
  // they look up exactly that string among the uploaded addresses.
  return RunStep(call, [&] {
    call.SetString(UploadBrowserReviewCopy(doc, call.String(1).value_or(""), StoreOf(call, 2),
                                           InviteesOf(call, 4)));
  });
}

bool Record(CollabCall& call) {
  if (!call.Parse({{"oDoc", ArgKind::kObject, false},
                   {"cURL", ArgKind::kString, false},
                   {"cStoreKind", ArgKind::kString, false},
                   {"cStoreSettings", ArgKind::kString, false},
                   {"cTo", ArgKind::kString},
                   {"cCc", ArgKind::kString}}) ||
      !Allowed(call))
    return false;
  const PDDoc doc = CollabCall::DocOf(call.Object(0));
  if (doc == nullptr) return call.Fail(kCollabErrNotFound);
  return RunStep(call, [&] {
    // True is set only after the step returns; a refusal leaves this block before that line and
    // RunStep fails the call instead.
    RecordInitiatorReview(doc, call.String(1).value_or(""), StoreOf(call, 2), InviteesOf(call, 4));
    call.SetBool(true);
  });
}

bool Invite(CollabCall& call) {
  if (!call.Parse({{"cURL", ArgKind::kString, false},
                   {"cTo", ArgKind::kString, false},
                   {"cCc", ArgKind::kString},
                   {"cSubject", ArgKind::kString},
                   {"cMessage", ArgKind::kString}}) ||
      !Allowed(call))
    return false;
  // No document is asked for here: the invitation is built from the address, the invitees and the
  // user's texts alone.
  return RunStep(call, [&] {
    SendBrowserReviewInvitation(call.String(0).value_or(""), InviteesOf(call, 1),
                                call.String(3).value_or(""), call.String(4).value_or(""));
    call.SetBool(true);
  });
}

}  // namespace

// The header's extern declaration gives this const array external linkage; without that include it
// would be private to this file and other code could not link to it.
const CollabMember kBrowserReviewMembers[] = {
    {"getBrowserReviewDefaults", &GetDefaults}, {"chooseBrowserReviewFolder", &ChooseFolder},
    {"uploadForBrowserReview", &Upload},        {"recordBrowserReview", &Record},
    {"sendBrowserReviewInvitation", &Invite},
};
const std::size_t kBrowserReviewMemberCount = std::size(kBrowserReviewMembers);

}  // namespace vidadi
