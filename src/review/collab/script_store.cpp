/*
 * Runs a comment store written in script: store operations become calls of named methods on a
 * script object, with comment records converted to script values and back. CJSVidadItore holds the
 * object for its own lifetime, and its methods run through Call, which tells the manager when a
 * store call begins and ends. Init and Sync fall back on CVidadItore when the script has no such
 * method or it fails. Enumerate wraps the script's enumerator in a CJSAnnotEnum, which fetches one
 * record per "next". The documentsOwn flag decides whether these calls run as the document's own
 * script.
 */
#include "review/collab/script_store.h"

#include "core/agg/agg_containers.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/script/script_aggregate.h"
#include "core/script/script_calls.h"
#include "core/warnings/warning_channel.h"
#include "review/collab/collab_mgr.h"
#include "review/workflow/utf8_texts.h"
#include "review/workflow/workflow_info.h"
#include "review/workflow/workflow_mgr.h"
#include "string_ids.h"
#include "verd_alert.h"

namespace vidadi {

namespace {

const QSHFTTable& QS() { return *gHost.qshft.table; }

SXAtom A(const char* name) { return gHost.core->InternAtom(name); }

// A missing key gives the same empty text as an empty value.
std::string TextEntry(CAgg& record, const char* key) {
  if (!record.HasEntryByAtom(A(key))) return {};
  return ReviewUtf8(CHostText(record.EntryByAtom(A(key)).AsTextString()));
}

/// A script array of the property bags (converted copies).
QSHFTValue ArrayOf(QSHFTContext engine, std::vector<CAgg>& records) {
  CAgg list;
  CAggArray& elements = list.AsArray();
  for (CAgg& record : records) elements.PushBack(record);
  const QSHFTValue value = QS().NewValue(engine);
  CAggToQSValue(value, list);
  return value;
}

/// A script array of the records, each as the properties scripts know.
QSHFTValue ArrayOf(QSHFTContext engine, const std::vector<CommentRecord>& records) {
  CAgg list;
  CAggArray& elements = list.AsArray();
  elements.Reserve(records.size());
  for (const CommentRecord& record : records) elements.PushBack(record.ToProperties());
  // The new value belongs to the caller. Update passes it to Call, which releases its arguments,
  // while Complete keeps it to read it again and releases it itself.
  const QSHFTValue value = QS().NewValue(engine);
  CAggToQSValue(value, list);
  return value;
}

/// Calls a method of a store's script object for the document, as that
/// document's script when the store is the document's own.
bool CallStoreMethod(QSHFTObject object, PDDoc doc, bool documentsOwn, const char* method,
                     QSHFTObject args, QSHFTValue result) {
  return documentsOwn ? CallOwnDocumentScript(object, doc, method, args, result)
                      : CallScriptMethodForDoc(object, doc, method, args, result);
}

// The destructor releases the enumerator but the constructor takes no hold of its own, so the
// object passed in must come with a reference this class may give back. After one failure no
// further script call is made.
class CJSAnnotEnum : public CAnnotEnum {
 public:
  CJSAnnotEnum(QSHFTObject enumerator, PDDoc doc, bool documentsOwn)
      : enumerator_(enumerator), doc_(doc), documentsOwn_(documentsOwn) {}
  ~CJSAnnotEnum() override { QS().ReleaseObject(enumerator_); }
  bool Next(CommentRecord& out) override {
    if (failed_) return false;
    const QSHFTValue result = QS().NewValue(QS().GetEngine(enumerator_));
    // An enumerator that throws or lacks "next" ends the records as failed,
    // not as complete: the store's other comments are not gone.
    const bool called = Guarded(false, [&] {
      return CallStoreMethod(enumerator_, doc_, documentsOwn_, "next", nullptr, result);
    });
    if (!called) {
      failed_ = true;
      Warn({"read the comment store's records", DocumentSubject(doc_),
            "its enumerator's \"next\" failed or is missing; nothing is published or removed"});
    }
    // A call that worked but gave no object is the normal end: Next answers false and Failed stays
    // false. Since a failure also makes Next answer false, callers must ask Failed before they
    // treat a comment as gone.
    const bool object = called && QS().ValueType(result) == kQSHFTObjectType;
    if (object) {
      CAgg props;
      QSValueToCAgg(props, result, false);
      out = CommentRecord::FromProperties(std::move(props));
    }
    QS().ReleaseValue(result);
    return object;
  }

  bool Failed() const override { return failed_; }

 private:
  QSHFTObject enumerator_;
  PDDoc doc_;
  bool documentsOwn_;
  bool failed_ = false;
};

}  // namespace

CJSVidadItore::CJSVidadItore(PDDoc doc, std::string user, QSHFTObject store, bool documentsOwn)
    : CVidadItore(doc, std::move(user)), store_(store), documentsOwn_(documentsOwn) {
  if (store_ != nullptr) QS().HoldObject(store_);
}

CJSVidadItore::~CJSVidadItore() {
  if (store_ != nullptr) QS().ReleaseObject(store_);
}

// Looks the property up without calling it. The test is for an object value, which a function is,
// so a property holding a plain object passes too.
bool CJSVidadItore::HasMethod(const char* method) {
  if (store_ == nullptr) return false;
  const QSHFTContext engine = QS().GetEngine(store_);
  const QSHFTValue key = QS().NewStringValue(engine, method);
  const QSHFTValue value = QS().NewValue(engine);
  const bool found =
      QS().GetPropertyInto(store_, key, value) && QS().ValueType(value) == kQSHFTObjectType;
  QS().ReleaseValue(value);
  QS().ReleaseValue(key);
  return found;
}

// Uses up `arguments`: they are released here whether or not the script call worked, so callers
// pass fresh or duplicated values and must not release them again. `result` stays the caller's.
// With no store the method returns before that release, so callers rule out a null store before
// making arguments.
bool CJSVidadItore::Call(const char* method, std::vector<QSHFTValue> arguments, QSHFTValue result) {
  if (store_ == nullptr) return false;
  const QSHFTContext engine = QS().GetEngine(store_);
  const QSHFTObject list =
      QS().NewArgumentList(engine, arguments.data(), static_cast<std::int32_t>(arguments.size()));
  CVXCollabMgr* mgr = CVXCollabMgr::Get();
  if (mgr != nullptr) mgr->EnterStoreCall(doc());
  // A store method that throws answers false: the caller treats the call as not made.
  const bool called =
      Guarded(false,
              WarnOnError(std::string("call the comment store's \"") + method + "\"",
                          DocumentSubject(doc())),
              [&] { return CallStoreMethod(store_, doc(), documentsOwn_, method, list, result); });
  // Reached even when the script throws, because Guarded turns the error into false; the enter and
  // leave calls stay paired.
  if (mgr != nullptr) mgr->LeaveStoreCall(doc());
  QS().ReleaseObject(list);
  for (const QSHFTValue value : arguments) QS().ReleaseValue(value);
  return called;
}

// A script "init" that ran decides alone, even when it answers false. If it is missing or throws,
// the base class initialises the store, and only then is TakeDocInfo called.
bool CJSVidadItore::Init(bool excludeOwn) {
  if (HasMethod("init")) {
    const QSHFTContext engine = QS().GetEngine(store_);
    const QSHFTValue result = QS().NewValue(engine);
    const bool called = Call("init", {QS().NewBoolValue(engine, excludeOwn)}, result);
    const bool answer = called && QS().ValueAsBool(result);
    QS().ReleaseValue(result);
    if (called) return answer;
  }
  if (!CVidadItore::Init(excludeOwn)) return false;
  TakeDocInfo();
  return true;
}

void CJSVidadItore::TakeDocInfo() {
  CAgg info;
  CVXCollabMgr* mgr = CVXCollabMgr::Get();
  if (mgr == nullptr || !GetDocInfo(info)) return;
  // The review's comments feed and its tracker panel, for the tracker.
  mgr->SetCommentsURL(doc(), TextEntry(info, "comments"));
  mgr->SetTrackerUI(doc(), TextEntry(info, "trackerUI"));
  // Comes after both setters, so the refresh runs with the new addresses in place. A document
  // without a workflow record skips it.
  if (CWorkflowInfo* record = CWorkflowMgr::GetInstance().FindWorkflowInfo(doc(), false))
    record->RefreshBrowserInfo();
  // An empty name leaves the user name as it was, unlike the two addresses above, which are set
  // even when empty.
  const std::string collabUser = TextEntry(info, "collabUser");
  if (!collabUser.empty()) mgr->SetUserName(doc(), ReviewText(collabUser));
}

// Follows the same rule as Init: a false from a script "sync" that ran is final, and only a
// missing or failed one leads to the base class.
bool CJSVidadItore::Sync(bool publish, bool update) {
  if (HasMethod("sync")) {
    const QSHFTContext engine = QS().GetEngine(store_);
    const QSHFTValue result = QS().NewValue(engine);
    const bool called = Call(
        "sync", {QS().NewBoolValue(engine, publish), QS().NewBoolValue(engine, update)}, result);
    const bool answer = called && QS().ValueAsBool(result);
    QS().ReleaseValue(result);
    if (called) return answer;
  }
  return CVidadItore::Sync(publish, update);
}

// Null means there is nothing to read from: no store, a failed call or a result without an object.
// An enumerator that is returned can still fail later, in Next.
std::unique_ptr<CAnnotEnum> CJSVidadItore::Enumerate(bool fromSync) {
  if (store_ == nullptr) return nullptr;
  const QSHFTContext engine = QS().GetEngine(store_);
  const QSHFTValue result = QS().NewValue(engine);
  std::unique_ptr<CAnnotEnum> records;
  if (Call("enumerate", {QS().NewBoolValue(engine, fromSync)}, result)) {
    if (const QSHFTObject enumerator = QS().ValueAsObject(result))
      records = std::make_unique<CJSAnnotEnum>(enumerator, doc(), documentsOwn_);  // holds it
  }
  QS().ReleaseValue(result);
  return records;
}

bool CJSVidadItore::Complete(std::vector<CommentRecord>& records) {
  if (store_ == nullptr) return false;
  const QSHFTContext engine = QS().GetEngine(store_);
  const QSHFTValue array = ArrayOf(engine, records);
  const QSHFTValue result = QS().NewValue(engine);
  // Call releases its arguments, so it gets a duplicate; `array` must live on to be read back
  // below.
  const bool called = Call("complete", {QS().DuplicateValue(array)}, result);
  const bool answer = called && QS().ValueAsBool(result);
  // The records are read back whatever the script answered, and their number may have changed. If
  // the value no longer converts to an array, they stay as they were.
  if (!records.empty()) {
    // The script may have rewritten the records in place.
    CAgg back;
    QSValueToCAgg(back, array, false);
    if (back.GetKind() == kAggArray) {
      CAggArray& elements = back.AsArray();
      records.clear();
      for (std::size_t i = 0; i < elements.size(); ++i)
        records.push_back(CommentRecord::FromProperties(std::move(elements[i])));
    }
  }
  QS().ReleaseValue(result);
  QS().ReleaseValue(array);
  return answer;
}

bool CJSVidadItore::Update(const std::vector<DeletedComment>& deleted,
                           std::vector<CommentRecord>& added, std::vector<CommentRecord>& changed) {
  const QSHFTContext engine = QS().GetEngine(store_);
  std::vector<CAgg> gone;
  // Deleted comments go to the script as a name and a page alone, while added and changed ones go
  // as full records.
  for (const DeletedComment& comment : deleted) {
    CAgg entry;
    entry.AsAtomDict();
    entry.EntryByAtom(A("name")) = CAgg(ReviewText(comment.name));
    entry.EntryByAtom(A("page")) = CAgg(comment.page);
    gone.push_back(entry);
  }
  const QSHFTValue result = QS().NewValue(engine);
  const bool called =
      store_ != nullptr &&
      Call("update", {ArrayOf(engine, gone), ArrayOf(engine, added), ArrayOf(engine, changed)},
           result);
  const bool answer = called && QS().ValueAsBool(result);
  QS().ReleaseValue(result);
  // A script that answered false and one that threw end up the same way from here: the user sees
  // the caution and the caller gets false.
  if (answer) return true;
  const CHostText message(IDS_COLLAB_COULD_NOT_EXPORT);
  VerdAlertRecord alert{};
  alert.size = sizeof alert;
  alert.parent = gHost.verdView->DocOfPDDoc(doc());
  // The alert only borrows this text, so `message` has to outlive the ShowAlert call.
  alert.iconType = kVerdAlertCaution;
  alert.message = message.get();
  alert.buttons[0].shown = 1;
  // A failure to show the alert is only warned of and does not change the answer.
  WarnOfHostError("say that the comments were not published", DocumentSubject(doc()),
                  [&] { gHost.verdView->ShowAlert(&alert); });
  return false;
}

// `out` may have been filled even when the answer is false, since the result is converted before
// its kind is checked. Only a dictionary, with atom or string keys, counts as document
// information.
bool CJSVidadItore::GetDocInfo(CAgg& out) {
  if (store_ == nullptr) return false;
  const QSHFTValue result = QS().NewValue(QS().GetEngine(store_));
  const bool called = Call("getDocInfo", {}, result);
  if (called) QSValueToCAgg(out, result, false);
  QS().ReleaseValue(result);
  return called && (out.GetKind() == kAggAtomDict || out.GetKind() == kAggStringDict);
}

}  // namespace vidadi
