// The Collab members of review servers, review drivers and ReviewInfo
// objects.
#include <memory>

#include "core/agg/agg.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/script/script_aggregate.h"
#include "core/script/script_calls.h"
#include "core/text/text_string.h"
#include "core/warnings/warning_channel.h"
#include "review/scripting/collab_members.h"
#include "review/servers/review_info.h"
#include "review/servers/review_servers.h"
#include "review/workflow/workflow_info.h"
#include "review/workflow/workflow_mgr.h"
#include "script/script_dates.h"
#include "sync/manager/resource_manager.h"
#include "tracker/feedui/feed_ui_registry.h"

namespace vidadi {

namespace {

// Gives scripts access to review servers, review drivers and single reviews. Each member is a
// function over a CollabCall that returns false after a refusal or failure, and true with the
// result left undefined when there is nothing to tell. Driver and ReviewInfo objects carry a
// native pointer as private data: Drivers and GetReviewInfo store it, and the members fetch it
// back through DriverOf and InfoOf. Driver pointers are borrowed from the registry, while a
// ReviewInfo object owns its native side and frees it in a finalizer. Changes of a review travel
// back from the native side to a script handler.
const QSHFTTable& QS() { return *gHost.qshft.table; }

// The class names go to NewObjectOfClass, the keys to the private data of the objects. A key must
// be the same where the pointer is stored and where it is fetched, or the members find no native
// side.
constexpr const char* kDriverClass = "UIDriverObject";
constexpr const char* kDriverKey = "CRSSFeedUI";
constexpr const char* kInfoClass = "ReviewInfo";
constexpr const char* kInfoKey = "ReviewID";
constexpr std::int32_t kArgumentError = 5;

/// A text-string value of a script string argument, its kind by its mark.
CAgg TextArgument(CollabCall& call, std::size_t index) {
  // The smart pointer keeps the new string alive while the aggregate is built from its raw
  // pointer.
  const CTextStringPtr text(
      TextString::Create(call.String(index).value_or("").c_str(), kTextByMark));
  return CAgg(text.get());
}

bool ReviewServers(CollabCall& call) {
  if (!call.RequirePrivilege()) return false;
  CAgg servers = ReadReviewServers();
  CAggToQSValue(call.result(), servers);
  return true;
}

bool AddReviewServerMember(CollabCall& call) {
  if (!call.Parse({{"cURL", ArgKind::kString, false},
                   {"cUIName", ArgKind::kString, false},
                   {"oSetting", ArgKind::kValue, false}}))
    return false;
  // Refused quietly: nothing changes and nothing is reported.
  if (!ReviewSettingsGranted(call)) return true;
  CAgg settings;
  QSValueToCAgg(settings, call.Value(2), true);
  AddReviewServer(TextArgument(call, 0), TextArgument(call, 1), std::move(settings));
  return true;
}

// Unlike addReviewServer, a caller without privilege gets a failure here instead of a quiet
// success. The arguments are checked first, so a malformed call fails before privilege is looked
// at.
bool SetDefaultReviewServerMember(CollabCall& call) {
  if (!call.Parse({{"cURL", ArgKind::kString, false}, {"cUIName", ArgKind::kString, false}}) ||
      !call.RequirePrivilege())
    return false;
  SetDefaultReviewServer(call.String(0).value_or(""), call.String(1).value_or(""));
  return true;
}

// ---- driver objects ----

CRSSFeedUI* DriverOf(QSHFTObject self) {
  // Null means that Drivers stored no pointer on this object, so each driver member tests the
  // result before using it.
  return static_cast<CRSSFeedUI*>(QS().GetPrivateData(self, kDriverKey));
}

// The getter is a template argument, so each instance is a plain function of the kind a member
// table holds, and one body serves the three text properties.
template <std::string (CRSSFeedUI::*Text)()>
bool DriverText(CollabCall& call) {
  CRSSFeedUI* ui = DriverOf(call.self());
  if (ui == nullptr) return call.Fail(kCollabErrRefused);
  call.SetString((ui->*Text)());
  return true;
}

bool DriverURL(CollabCall& call) {
  CRSSFeedUI* ui = DriverOf(call.self());
  if (ui == nullptr) return call.Fail(kCollabErrRefused);
  call.SetString(ui->GetDriverURL());
  return true;
}

bool CanInitiateWorkflow(CollabCall& call) {
  if (!call.Parse({{"cWorkflow", ArgKind::kString, false}}) || !call.RequirePrivilege())
    return false;
  CRSSFeedUI* ui = DriverOf(call.self());
  if (ui == nullptr) return call.Fail(kArgumentError);
  call.SetBool(ui->CanInitiateWorkflow(call.String(0).value_or("")));
  return true;
}

bool GetInitiatorConfig(CollabCall& call) {
  if (!call.RequirePrivilege()) return false;
  CRSSFeedUI* ui = DriverOf(call.self());
  // The driver writes its configuration straight into the call's result. A missing driver and a
  // driver that answers false end in the same error.
  if (ui == nullptr || !ui->GetInitiatorConfig(call.result())) return call.Fail(kArgumentError);
  return true;
}

// Ask picks the driver method, which gets the review ID, the configuration and the call's result
// slot to fill. Both source members share this body because their methods have the same signature.
template <bool (CRSSFeedUI::*Ask)(const std::string&, QSHFTValue, QSHFTValue)>
bool DriverSource(CollabCall& call) {
  if (!call.Parse({{"cReviewID", ArgKind::kString, false}, {"oConfig", ArgKind::kValue}}) ||
      !call.RequirePrivilege())
    return false;
  CRSSFeedUI* ui = DriverOf(call.self());
  if (ui == nullptr) return call.Fail(kArgumentError);
  (ui->*Ask)(call.String(0).value_or(""), call.Value(1), call.result());
  return true;
}

// In a row, the second entry is a method. A null there, followed by a third entry, makes the row a
// property with that getter.
const CollabMember kDriverMembers[] = {
    {"initiatorName", nullptr, &DriverText<&CRSSFeedUI::GetInitiatorName>},
    {"initiatorDefaultName", nullptr, &DriverText<&CRSSFeedUI::GetInitiatorDefaultName>},
    {"initiatorDescription", nullptr, &DriverText<&CRSSFeedUI::GetInitiatorText>},
    {"driverURL", nullptr, &DriverURL},
    {"canInitiateWorkflow", &CanInitiateWorkflow},
    {"getInitiatorConfig", &GetInitiatorConfig},
    {"getInitiatorSource", &DriverSource<&CRSSFeedUI::GetInitiatorSource>},
    {"getWorkspaceCreator", &DriverSource<&CRSSFeedUI::GetWorkspaceCreator>},
};

// Builds new script objects at each read. A driver whose object cannot be made is left out, so the
// list can be shorter than the registry, and with no drivers it is empty.
bool Drivers(CollabCall& call) {
  if (!call.RequirePrivilege()) return false;
  FeedUIRegistry& registry = FeedUIRegistry::Instance();
  const std::vector<std::string> names = registry.GetNames();
  std::vector<QSHFTValue> values;
  for (const std::string& name : names) {
    const QSHFTObject driver = QS().NewObjectOfClass(call.engine(), kDriverClass);
    if (driver == nullptr) continue;
    // The object only borrows the driver: no finalizer is set for it, so the registry's entry has
    // to outlive the script objects made here.
    QS().SetPrivateData(driver, kDriverKey, &registry.Get(name));
    AddCollabMembers(driver, kDriverMembers, std::size(kDriverMembers));
    values.push_back(QS().NewObjectValue(call.engine(), driver));
    QS().ReleaseObject(driver);
  }
  const QSHFTObject list =
      QS().NewArgumentList(call.engine(), values.data(), static_cast<std::int32_t>(values.size()));
  // The list is built from these handles, so they are released only after NewArgumentList has read
  // them, not inside the loop above.
  for (const QSHFTValue value : values) QS().ReleaseValue(value);
  call.SetObject(list);
  QS().ReleaseObject(list);
  return true;
}

bool HasSynchronizer(CollabCall& call) {
  const CResourceManager* resources = CResourceManager::Get();
  // Without a resource manager the answer is false, not an error.
  call.SetBool(resources != nullptr && resources->needSynchronizer());
  return true;
}

// ---- ReviewInfo objects ----

/// The native side of a ReviewInfo object with the script handler it calls.
struct ReviewInfoObject {
  explicit ReviewInfoObject(const std::string& id) : info(id) {}
  // Gives back the hold that SetHandler took. The destructor's body runs before the members are
  // destroyed, so info still exists at this point.
  ~ReviewInfoObject() {
    if (handler != nullptr) QS().ReleaseObject(handler);
  }
  CJSReviewInfo info;
  // Held through HoldObject while set. Null until setHandler is called, and null again when it is
  // called with a null object.
  QSHFTObject handler = nullptr;
};

ReviewInfoObject* InfoOf(QSHFTObject self) {
  return static_cast<ReviewInfoObject*>(QS().GetPrivateData(self, kInfoKey));
}

// Runs when the script object goes and ends the ownership that GetReviewInfo handed to it.
// Deleting null does nothing, and clearing the key leaves no stale pointer behind.
void FinaliseInfo(QSHFTObject object) {
  delete InfoOf(object);
  QS().SetPrivateData(object, kInfoKey, nullptr);
}

void TellHandler(ReviewInfoObject& object) {
  if (object.handler == nullptr) return;
  // The notice starts on the native side with no CollabCall at hand, so the engine is taken from
  // the handler itself.
  const QSHFTContext engine = QS().GetEngine(object.handler);
  // A handler that fails is the script's business; the review goes on.
  WarnOfHostError("tell a script that the review changed", "its didUpdateReview", [&] {
    const QSHFTValue ignored = QS().NewValue(engine);
    CallScriptMethod(object.handler, "didUpdateReview", nullptr, ignored);
    QS().ReleaseValue(ignored);
  });
}

bool SetHandler(CollabCall& call) {
  if (!call.Parse({{"oHandler", ArgKind::kObject, false}})) return false;
  ReviewInfoObject* object = InfoOf(call.self());
  if (object == nullptr) return call.Fail(kCollabErrGeneral);
  const QSHFTObject handler = call.Object(0);
  // The new handler is held before the old one is released. When a script sets the same object
  // again, its holds go from one to two and back to one; the other order could drop the last hold
  // and free the object about to be stored.
  if (handler != nullptr) QS().HoldObject(handler);
  if (object->handler != nullptr) QS().ReleaseObject(object->handler);
  object->handler = handler;
  return true;
}

bool SetMetadata(CollabCall& call) {
  if (!call.Parse({{"cName", ArgKind::kString, false}, {"oProp", ArgKind::kValue, false}}))
    return false;
  ReviewInfoObject* object = InfoOf(call.self());
  if (object == nullptr) return call.Fail(kCollabErrGeneral);
  CWorkflowInfo* record = object->info.Record();
  // The record is looked up at each call, since the review may have gone while the script kept its
  // object. That case succeeds quietly, whereas an object without a native side is an error.
  if (record == nullptr) return true;
  CAgg value;
  QSValueToCAgg(value, call.Value(1), true);
  record->SetExtension(call.String(0).value_or(""), std::move(value));
  return true;
}

bool GetMetadata(CollabCall& call) {
  if (!call.Parse({{"cName", ArgKind::kString, false}})) return false;
  ReviewInfoObject* object = InfoOf(call.self());
  if (object == nullptr) return call.Fail(kCollabErrGeneral);
  CWorkflowInfo* record = object->info.Record();
  if (record == nullptr) return true;
  CAgg value = record->GetExtension(call.String(0).value_or(""));
  // An extension with no value leaves the result undefined, so a script can tell a missing name
  // from a stored one.
  if (value.GetKind() != kAggEmpty) CAggToQSValue(call.result(), value);
  return true;
}

void SetDate(CollabCall& call, CWorkflowInfo& record, const char* key) {
  // A record with no date under the key leaves the property undefined.
  if (const std::optional<DateTimeRec> date = record.GetDate(key))
    DateToScriptValue(call.result(), *date);
}

/// The one getter of every ReviewInfo property, chosen by the row's name.
bool InfoProperty(CollabCall& call) {
  ReviewInfoObject* object = InfoOf(call.self());
  // A property read never fails: with no native side or no record it is simply undefined, unlike
  // the methods, which report a missing native side.
  if (object == nullptr) return true;
  CJSReviewInfo& info = object->info;
  CWorkflowInfo* record = info.Record();
  if (record == nullptr) return true;
  // The table row's name selects the branch, so a new property needs both a row and a branch here.
  // A row without a branch reads as undefined.
  const std::string name = call.member();
  if (name == "oDeadline") {
    SetDate(call, *record, "deadDate");
  } else if (name == "nDraftComments") {
    call.SetInt(record->GetInt("draftComments", 0));
  } else if (name == "nNewComments") {
    call.SetInt(info.newComments());
  } else if (name == "nConnectionStatus") {
    // The script gets a boolean, not the number: a status of 0 reads as false, and 1 or 2 both
    // read as true.
    call.SetBool(info.connectionStatus() != 0);
  } else if (name == "bHasEverConnected") {
    call.SetBool(info.hasEverConnected());
  } else if (name == "nComments") {
    call.SetInt(info.comments());
  } else if (name == "oSent") {
    SetDate(call, *record, "sentDate");
  } else if (name == "oLastUpdate") {
    // The last update is stored under the key of the response date, so the script's name and the
    // record's key differ here.
    SetDate(call, *record, "respondedDate");
  } else if (name == "oReviewers") {
    CAgg reviewers = info.reviewers();
    CAggToQSValue(call.result(), reviewers);
  } else if (name == "nNewReviewers") {
    call.SetInt(info.newReviewers());
  } else if (name == "cReviewURL") {
    call.SetString(info.reviewURL());
  } else if (name == "cReviewID") {
    call.SetString(info.reviewID());
  } else if (name == "cInitiatorEmail") {
    call.SetString(info.initiatorEmail());
  } else if (name == "cInitiatorName") {
    call.SetString(info.initiatorName());
  }
  // "aComments" has no value of its own: undefined.
  return true;
}

// These members are added only to objects of shared reviews. On other reviews the names are absent
// altogether, setHandler included.
const CollabMember kSharedInfoMembers[] = {
    {"setHandler", &SetHandler},
    {"setMetadata", &SetMetadata},
    {"getMetadata", &GetMetadata},
    {"oDeadline", nullptr, &InfoProperty},
    {"nDraftComments", nullptr, &InfoProperty},
    {"nNewComments", nullptr, &InfoProperty},
    {"aComments", nullptr, &InfoProperty},
    {"nConnectionStatus", nullptr, &InfoProperty},
    {"bHasEverConnected", nullptr, &InfoProperty},
};
const CollabMember kInfoMembers[] = {
    {"nComments", nullptr, &InfoProperty},      {"oSent", nullptr, &InfoProperty},
    {"oLastUpdate", nullptr, &InfoProperty},    {"oReviewers", nullptr, &InfoProperty},
    {"nNewReviewers", nullptr, &InfoProperty},  {"cReviewURL", nullptr, &InfoProperty},
    {"cReviewID", nullptr, &InfoProperty},      {"cInitiatorEmail", nullptr, &InfoProperty},
    {"cInitiatorName", nullptr, &InfoProperty},
};

bool GetReviewInfo(CollabCall& call) {
  if (!call.Parse({{"cReviewID", ArgKind::kString, false}}) || !call.RequirePrivilege())
    return false;
  const std::string id = call.String(0).value_or("");
  CWorkflowInfo* record = CWorkflowMgr::GetInstance().FindWorkflowInfoByID(id);
  // An unknown ID gives undefined, not an error. The record serves only as this test; the native
  // side is built from the ID and finds its record again by itself.
  if (record == nullptr) return true;
  const QSHFTObject object = QS().NewObjectOfClass(call.engine(), kInfoClass);
  if (object == nullptr) return call.Fail(kCollabErrGeneral);
  auto native = std::make_unique<ReviewInfoObject>(id);
  ReviewInfoObject* raw = native.get();
  // The handler captures the raw address of the object that contains it. That holds because
  // ReviewInfoObject stays at one heap address, and the move of ownership below does not relocate
  // it.
  raw->info.SetChangeHandler([raw] { TellHandler(*raw); });
  const bool shared = raw->info.shared();
  // From here the script object owns the native side, and the finalizer set next is what deletes
  // it. Until this line the unique_ptr would free it on an early exit.
  QS().SetPrivateData(object, kInfoKey, native.release());
  QS().SetFinalizer(object, &FinaliseInfo);
  if (shared) AddCollabMembers(object, kSharedInfoMembers, std::size(kSharedInfoMembers));
  AddCollabMembers(object, kInfoMembers, std::size(kInfoMembers));
  call.SetObject(object);
  QS().ReleaseObject(object);
  return true;
}

}  // namespace

const CollabMember kServerMembers[] = {
    {"reviewServers", nullptr, &ReviewServers},
    {"addReviewServer", &AddReviewServerMember},
    {"setDefaultReviewServer", &SetDefaultReviewServerMember},
    {"drivers", nullptr, &Drivers},
    {"hasSynchonizer", nullptr, &HasSynchronizer},
    {"getReviewInfo", &GetReviewInfo},
};
// Taken from the array itself, so adding a row needs no second change.
const std::size_t kServerMemberCount = std::size(kServerMembers);

}  // namespace vidadi
