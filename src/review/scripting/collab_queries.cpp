// Review record queries and upkeep: what kind of review a document is in,
// single fields of its record, ending a review, and the identifiers
// records are keyed by.
#include <openssl/rand.h>

#include <array>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/host/viewer_doc.h"
#include "core/text/host_text.h"
#include "review/mail/comments_to_initiator.h"
#include "review/mail/mail_package.h"
#include "review/offline/offline_commands.h"
#include "review/offline/offline_records.h"
#include "review/scripting/collab_members.h"
#include "review/workflow/doc_identifiers.h"
#include "review/workflow/workflow_mgr.h"
#include "script/script_dates.h"
#include "string_ids.h"

namespace vidadi {

namespace {

const QSHFTTable& QS() { return *gHost.qshft.table; }

constexpr std::size_t kMaxProxyBytes = 256;

// Accepts a primitive string as well as an object of class String, so a script may pass either
// form. The resolvers below ask this first, because a String object would otherwise take the
// document branch. The class is checked for null before its name is read.
bool IsStringObject(QSHFTValue value) {
  if (QS().ValueType(value) == kQSHFTString) return true;
  if (QS().ValueType(value) != kQSHFTObjectType) return false;
  const QSHFTClass cls = QS().ValueClass(value);
  return cls != nullptr && std::string_view(QS().ClassName(cls)) == "String";
}

// Null means either that the argument is no document object or that the document has no record;
// callers can't tell the two apart.
CWorkflowInfo* RecordOfDocArgument(CollabCall& call, std::size_t i) {
  const PDDoc doc = CollabCall::DocOf(call.Object(i));
  return doc == nullptr ? nullptr : CWorkflowMgr::GetInstance().FindWorkflowInfo(doc, false);
}

std::string Hex(const std::string& bytes) {
  constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  for (const char c : bytes) {
    // Without the cast a byte such as 0xE9 could be the negative char -23, and shifting that would
    // index before the table. As unsigned it is 233 and gives 14 and 9, so "e9".
    const auto byte = static_cast<unsigned char>(c);
    text += kHex[byte >> 4];
    text += kHex[byte & 0xF];
  }
  return text;
}

/// Pairs of characters as bytes: a letter counts its code minus 87 (a is
/// 10), any other character its code minus 48; an odd last one is dropped.
std::string DecodeProxyHex(const std::string& text) {
  std::string bytes;
  const auto digit = [](char c) {
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return std::isalpha(static_cast<unsigned char>(lower)) ? lower - 87 : lower - 48;
  };
  // Stopping at i + 1 drops the odd character: "4a7" yields the single byte 0x4A (16 * 4 + 10 =
  // 74). Characters outside the hex range are not rejected; "zz" computes 16 * 35 + 35 = 595, and
  // the mask keeps 83.
  for (std::size_t i = 0; i + 1 < text.size(); i += 2)
    bytes += static_cast<char>((16 * digit(text[i]) + digit(text[i + 1])) & 0xFF);
  return bytes;
}

// Shared body of the four kind queries below. A missing document or record answers false and is
// not an error; bLax goes straight to the registry lookup and defaults to false.
bool IsKind(CollabCall& call, WorkflowType type) {
  if (!call.Parse({{"doc", ArgKind::kObject, false}, {"bLax", ArgKind::kBool}})) return false;
  const PDDoc doc = CollabCall::DocOf(call.Object(0));
  const CWorkflowInfo* info =
      doc == nullptr ? nullptr
                     : CWorkflowMgr::GetInstance().FindWorkflowInfo(doc, call.Bool(1, false));
  call.SetBool(info != nullptr && info->GetWorkflowType() == type);
  return true;
}

// Without an id, registerReview gives a document shown in a browser the kind kBrowser and
// otherwise kEmail; registerApproval gives kApproval. A record has one kind, so for the same
// arguments at most one of these four answers true.
bool IsOnlineReview(CollabCall& call) { return IsKind(call, WorkflowType::kBrowser); }
bool IsEmailReview(CollabCall& call) { return IsKind(call, WorkflowType::kEmail); }
bool IsSharedReview(CollabCall& call) { return IsKind(call, WorkflowType::kShared); }
bool IsApprovalWorkflow(CollabCall& call) { return IsKind(call, WorkflowType::kApproval); }

bool IsOfflineReview(CollabCall& call) {
  if (!call.Parse({{"doc", ArgKind::kObject, false}})) return false;
  // A local copy in a window: its record names it by its ID string.
  const PDDoc doc = CollabCall::DocOf(call.Object(0));
  std::uint32_t flags = 0;
  // The order of the conditions matters: FindRecord fills flags, so the ID string test must come
  // after it. A document with neither a window nor a batch run behind it answers false before any
  // record is looked up.
  call.SetBool(doc != nullptr && (ViewerDocOf(doc) != nullptr || call.IsBatchRunDoc(doc)) &&
               COfflineRecords::Get().FindRecord(doc, false, &flags) != nullptr &&
               (flags & kMatchIDString) != 0);
  return true;
}

// The result is set to false first, so an unknown document ends as a normal call that answers
// false. The kind is not checked: an approval's record is removed here too.
bool UnregisterReview(CollabCall& call) {
  if (!call.Parse({{"doc", ArgKind::kValue, false}})) return false;
  call.SetBool(false);
  CWorkflowInfo* info = ResolveReviewDocument(call.Value(0));
  if (info == nullptr) return true;
  call.SetBool(true);
  CWorkflowMgr::GetInstance().RemoveRecord(*info);
  return true;
}

// Narrower than unregisterReview. A string counts just as a URL, without the fallback to the text
// as an ID, and a record of another kind is left alone with the answer false.
bool UnregisterApproval(CollabCall& call) {
  if (!call.Parse({{"doc", ArgKind::kValue, false}})) return false;
  call.SetBool(false);
  CWorkflowInfo* info = ResolveReviewDocument(call.Value(0), false);
  if (info == nullptr || info->GetWorkflowType() != WorkflowType::kApproval) return true;
  call.SetBool(true);
  CWorkflowMgr::GetInstance().RemoveRecord(*info);
  return true;
}

/// The offline record a script value names: a String by the ID string of
/// either copy, a document by its identifiers, the online copy's first.
SXCabinet OfflineRecordOfValue(QSHFTValue value) {
  COfflineRecords& records = COfflineRecords::Get();
  if (IsStringObject(value)) {
    const std::string id = StringOfValue(value).value_or("");
    // An empty string names no record, so it never reaches the key lookup.
    if (id.empty()) return nullptr;
    if (SXCabinet found = records.FindRecordByKey(id, true, nullptr)) return found;
    return records.FindRecordByKey(id, false, nullptr);
  }
  if (QS().ValueType(value) != kQSHFTObjectType) return nullptr;
  const QSHFTObject object = QS().ValueAsObject(value);
  const PDDoc doc = CollabCall::DocOf(object);
  // The reference is given back as soon as the document pointer is read, ahead of the early
  // return, so no path leaks it.
  QS().ReleaseObject(object);
  if (doc == nullptr) return nullptr;
  if (SXCabinet found = records.FindRecord(doc, true, nullptr)) return found;
  return records.FindRecord(doc, false, nullptr);
}

bool UnregisterOffline(CollabCall& call) {
  if (!call.Parse({{"doc", ArgKind::kValue, false}})) return false;
  call.SetBool(false);
  const SXCabinet record = OfflineRecordOfValue(call.Value(0));
  // Unlike unregisterReview, an unknown copy is a failure for the script; false as a result comes
  // from RemoveRecord.
  if (record == nullptr) return call.Fail(kCollabErrNotFound, "no offline copy of it is known");
  call.SetBool(COfflineRecords::Get().RemoveRecord(record));
  return true;
}

/// Opens the record's local copy and hands its comments back to the online
/// review, as Go Back Online does in its window.
bool GoBackOnline(CollabCall& call) {
  if (!call.Parse({{"oDoc", ArgKind::kValue}})) return false;
  // The argument is optional to the parser, but leaving it out ends in the same not-found failure
  // as an unknown copy.
  const SXCabinet record = call.Has(0) ? OfflineRecordOfValue(call.Value(0)) : nullptr;
  if (record == nullptr) return call.Fail(kCollabErrNotFound, "no offline copy of it is known");
  const std::string path = COfflineRecords::Get().LocalCopyPath(record);
  if (path.empty()) return call.Fail(kCollabErrNotFound, "the offline copy's file is gone");
  PDDoc local = nullptr;
  const std::int32_t opened =
      CatchHostError([&] { local = gHost.verdView->OpenDocAtPath(path.c_str()); });
  // Two ways to fail: the host raised an error, caught as a nonzero code, or it returned without
  // giving a document.
  if (opened != 0 || local == nullptr)
    return call.Fail(
        kCollabErrFailed,
        ("the offline copy " + path + " does not open: " + HostErrorText(opened)).c_str());
  if (const VXDoc window = ViewerDocOf(local)) gHost.verdView->BringDocToFront(window);
  // The qualified name is required: inside the unnamed namespace a plain GoBackOnline finds this
  // script member, which takes a CollabCall, and hides the function that does the work.
  const std::int32_t code =
      CatchHostError([&] { vidadi::GoBackOnline(local, call.IsBatchRunDoc(local)); });
  if (code != 0) return call.Fail(kCollabErrFailed, HostErrorText(code).c_str());
  return true;
}

bool BringToFront(CollabCall& call) { return call.Parse({{"oDoc", ArgKind::kValue}}); }

bool SetReviewRespondedDate(CollabCall& call) {
  if (!call.Parse({{"doc", ArgKind::kObject, false}, {"date", ArgKind::kValue, false}}))
    return false;
  CWorkflowInfo* info = RecordOfDocArgument(call, 0);
  DateTimeRec date;
  // Without a record, or with a value that is no date, nothing is stored, yet the call succeeds
  // and gives no result.
  if (info != nullptr && ScriptValueToDate(call.Value(1), date))
    info->SetDate("respondedDate", date);
  return true;
}

bool RegisterProxy(CollabCall& call) {
  if (!call.Parse({{"doc", ArgKind::kObject, false}, {"permID", ArgKind::kString, false}}))
    return false;
  CWorkflowInfo* info = RecordOfDocArgument(call, 0);
  if (info == nullptr) return call.Fail(kCollabErrNotFound);
  // The script passes the ID as hex text and the record keeps the raw bytes; getProxy turns them
  // back into hex.
  info->AddProxy(DecodeProxyHex(call.String(1).value_or("")), {});
  return true;
}

bool GetProxy(CollabCall& call) {
  if (!call.Parse({{"doc", ArgKind::kObject, false}})) return false;
  CWorkflowInfo* info = RecordOfDocArgument(call, 0);
  if (info == nullptr) return call.Fail(kCollabErrNotFound);
  // The cut applies to the raw bytes, so the script gets at most 512 hex digits. A record without
  // a permanent ID leaves the call without a result.
  const std::string permanent = info->GetProxyIDs().first.substr(0, kMaxProxyBytes);
  if (!permanent.empty()) call.SetString(Hex(permanent));
  return true;
}

bool CanProxy(CollabCall& call) {
  if (!call.Parse({{"doc", ArgKind::kObject, false}})) return false;
  // A signed form of a password-protected file must keep its identity.
  call.SetBool(CollabCall::DocOf(call.Object(0)) != nullptr);
  return true;
}

bool CreateUniqueDocID(CollabCall& call) {
  std::array<unsigned char, 16> bytes{};
  // RAND_bytes reports success as 1, and any other answer fails the call rather than handing out a
  // predictable ID. The 16 bytes become 32 hex digits.
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
    return call.Fail(kCollabErrFailed, "no random bytes");
  call.SetString(Hex(std::string(bytes.begin(), bytes.end())));
  return true;
}

bool URL2PathFragment(CollabCall& call) {
  if (!call.Parse({{"cURL", ArgKind::kString, false}})) return false;
  // An address with no canonical form leaves the call without a result instead of raising an
  // error.
  if (const auto canonical = CanonicalDocURL(call.String(0).value_or("")))
    call.SetString(*canonical);
  return true;
}

bool HashString(CollabCall& call) {
  if (!call.Parse({{"cStr", ArgKind::kString, false}})) return false;
  call.SetString(DigestToIDString(call.String(0).value_or("")));
  return true;
}

bool GetCCaddr(CollabCall& call) {
  // Privilege is tested before the arguments are parsed. Later, a record without a cc list gives
  // an empty string, while no record at all gives no result.
  if (!call.RequirePrivilege() || !call.Parse({{"doc", ArgKind::kObject, false}})) return false;
  if (CWorkflowInfo* info = RecordOfDocArgument(call, 0))
    call.SetString(info->GetString("cc").value_or(""));
  return true;
}

bool HasInitiatorEmailRequest(CollabCall& call) {
  if (!call.RequirePrivilege() || !call.Parse({{"doc", ArgKind::kObject, false}})) return false;
  const CWorkflowInfo* info = RecordOfDocArgument(call, 0);
  // True is the default at both levels, for no record and for a record lacking the key.
  // registerApproval writes the key just when a cc list is passed, so many approvals rely on this
  // default.
  call.SetBool(info == nullptr || info->GetBool("initiatorEmailRequest", true));
  return true;
}

// Finds the review by its ID, settles which open document belongs to it, and checks the caller's
// right before any mail is made. With bComments it sends the comments, in the background or while
// the script waits; without it, the record's own SendToInitiator does the mailing.
bool ReturnToInitiator(CollabCall& call) {
  if (!call.Parse({{"cReviewID", ArgKind::kString, false}, {"bComments", ArgKind::kBool}}))
    return false;
  CWorkflowInfo* info =
      CWorkflowMgr::GetInstance().FindWorkflowInfoByID(call.String(0).value_or(""));
  if (info == nullptr) return call.Fail(kCollabErrNotFound);
  // Only a privileged script, or the review's own document, may mail a
  // review's file away.
  const PDDoc current = CollabCall::DocOf(QS().CurrentDocObject(call.engine()));
  // The review's document: the one its record is bound to, else the
  // calling document when the record is its own.
  PDDoc target = info->doc();
  // The null test on target keeps a document the record is already bound to, and makes the first
  // match win: the current document before the calling one.
  for (const PDDoc candidate : {current, call.SelfDoc()})
    if (target == nullptr && candidate != nullptr &&
        CWorkflowMgr::GetInstance().FindWorkflowInfo(candidate, false) == info)
      target = candidate;
  // A record bound to some other document is not enough: an unprivileged caller must be running
  // in, or belong to, the target itself.
  const bool own = target != nullptr && (current == target || call.SelfDoc() == target);
  if (!call.IsPrivileged() && !own) return call.Fail(kCollabErrRefused);
  if (!IsPresent(gHost.sendMail))
    return call.Fail(kCollabErrFailed, "this program cannot send mail");
  if (call.Bool(1, false)) {
    // Only the user's comments, as an FDF by which the initiator's program
    // finds its own copy: what an e-mail review sends back.
    if (!info->Has("from")) return true;
    if (target == nullptr) return call.Fail(kCollabErrFailed, "the review's document is not open");
    const bool interactive = ViewerDocOf(target) != nullptr;
    if (interactive && IsOwnCommentsSend() && CanSendInBackground()) {
      // The program's own Send Comments: the window goes on while the mail
      // server takes it, and the user hears how it ended.
      const std::int32_t code =
          CatchHostError([&] { SendCommentsToInitiatorInBackground(*info, target); });
      if (code != 0) return call.Fail(kCollabErrFailed, HostErrorText(code).c_str());
      // True here means the send was started, not that the mail arrived; the respondedDate step
      // below belongs to the waiting send.
      call.SetBool(true);
      return true;
    }
    const std::int32_t code =
        CatchHostError([&] { SendCommentsToInitiator(*info, target, interactive); });
    if (code != 0) return call.Fail(kCollabErrFailed, HostErrorText(code).c_str());
    DateTimeRec now{};
    // The time object is created here and must be destroyed here; the date record filled from it
    // is a plain copy that outlives it. This is the same field setReviewRespondedDate writes.
    const SXTime time = gHost.sxExtra->NewTime();
    gHost.sxExtra->DateOfTime(time, &now);
    gHost.sxExtra->DestroyTime(time);
    info->SetDate("respondedDate", now);
    call.SetBool(true);
    return true;
  }
  bool sent = false;
  const std::int32_t code = CatchHostError([&] {
    sent = info->SendToInitiator(CHostText(IDS_RETURN_TO_INITIATOR_SUBJECT),
                                 CHostText(IDS_RETURN_TO_INITIATOR_MESSAGE));
  });
  // The user has seen why the mail did not go; the script hears it too.
  if (code != 0) return call.Fail(kCollabErrFailed, HostErrorText(code).c_str());
  // False without a host error means SendToInitiator itself answered no; a raised error has
  // already returned as a failure above.
  call.SetBool(sent);
  return true;
}

}  // namespace

CWorkflowInfo* ResolveReviewDocument(QSHFTValue value, bool fallBackToText) {
  CWorkflowMgr& registry = CWorkflowMgr::GetInstance();
  if (!IsStringObject(value)) {
    if (QS().ValueType(value) != kQSHFTObjectType) return nullptr;
    const QSHFTObject object = QS().ValueAsObject(value);
    // The document pointer is taken while the object is still held, and the lookup after the
    // release uses that pointer alone.
    const PDDoc doc = CollabCall::DocOf(object);
    QS().ReleaseObject(object);
    return doc == nullptr ? nullptr : registry.FindWorkflowInfo(doc, false);
  }
  const std::string text = StringOfValue(value).value_or("");
  // The URL reading is tried first, and a URL whose ID is unknown still falls through to the text
  // itself. With fallBackToText false the text is never used as an ID.
  if (const auto id = DocIDStringOfURL(text))
    if (CWorkflowInfo* info = registry.FindWorkflowInfoByID(*id)) return info;
  return fallBackToText ? registry.FindWorkflowInfoByID(text) : nullptr;
}

// The left column is the name scripts call on the global Collab object, so renaming an entry
// breaks them. The two register functions are defined with the registration code, the others
// above.
const CollabMember kQueryMembers[] = {
    {"URL2PathFragment", &URL2PathFragment},
    {"hashString", &HashString},
    {"unregisterReview", &UnregisterReview},
    {"setReviewRespondedDate", &SetReviewRespondedDate},
    {"registerProxy", &RegisterProxy},
    {"getProxy", &GetProxy},
    {"canProxy", &CanProxy},
    {"createUniqueDocID", &CreateUniqueDocID},
    {"registerReview", &CollabRegisterReview},
    {"registerApproval", &CollabRegisterApproval},
    {"unregisterApproval", &UnregisterApproval},
    {"isOnlineReview", &IsOnlineReview},
    {"isOfflineReview", &IsOfflineReview},
    {"isEmailReview", &IsEmailReview},
    {"isApprovalWorkflow", &IsApprovalWorkflow},
    {"isSharedReview", &IsSharedReview},
    {"unregisterOffline", &UnregisterOffline},
    {"getCCaddr", &GetCCaddr},
    {"hasInitiatorEmailRequest", &HasInitiatorEmailRequest},
    {"goBackOnline", &GoBackOnline},
    {"bringToFront", &BringToFront},
    {"returnToInitiator", &ReturnToInitiator},
};
// Users of the header see the array without its length, so the count must be taken here, where the
// rows are known; a new row is then included by itself.
const std::size_t kQueryMemberCount = std::size(kQueryMembers);

}  // namespace vidadi
