#include "review/collab/script_store.h"

#include <algorithm>
#include <tuple>

#include "core/agg/agg_containers.h"
#include "core/dates/local_time.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/script/script_aggregate.h"
#include "core/script/script_calls.h"
#include "model/filter/pd_annot_filter.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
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

std::string TextEntry(CAgg& record, const char* key) {
  if (!record.HasEntryByAtom(A(key))) return {};
  return ReviewUtf8(CHostText(record.EntryByAtom(A(key)).AsTextString()));
}

std::int32_t PageOf(CAgg& record) {
  if (!record.HasEntryByAtom(A("page"))) return 0;
  CAgg page = record.EntryByAtom(A("page"));
  return page.AsInt();
}

/// Seconds from `a`'s "modDate" to `b`'s (0 when either has none).
std::int64_t ModDateDifference(CAgg& a, CAgg& b) {
  if (!a.HasEntryByAtom(A("modDate")) || !b.HasEntryByAtom(A("modDate"))) return 0;
  CAgg first = a.EntryByAtom(A("modDate"));
  CAgg second = b.EntryByAtom(A("modDate"));
  return SecondsBetweenDateTimes(first.AsDateTime(), second.AsDateTime());
}

/// A script array of the records (converted copies).
QSHFTValue ArrayOf(QSHFTContext engine, std::vector<CAgg>& records) {
  CAgg list;
  CAggArray& elements = list.AsArray();
  for (CAgg& record : records) elements.PushBack(record);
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

class CJSAnnotEnum : public CAnnotEnum {
 public:
  CJSAnnotEnum(QSHFTObject enumerator, PDDoc doc, bool documentsOwn)
      : enumerator_(enumerator), doc_(doc), documentsOwn_(documentsOwn) {}
  ~CJSAnnotEnum() override { QS().ReleaseObject(enumerator_); }
  bool Next(CAgg& out) override {
    const QSHFTValue result = QS().NewValue(QS().GetEngine(enumerator_));
    // An enumerator that throws ends the enumeration.
    const bool called = Guarded(false, [&] {
      return CallStoreMethod(enumerator_, doc_, documentsOwn_, "next", nullptr, result);
    });
    const bool object = called && QS().ValueType(result) == kQSHFTObjectType;
    if (object) QSValueToCAgg(out, result, false);
    QS().ReleaseValue(result);
    return object;
  }

 private:
  QSHFTObject enumerator_;
  PDDoc doc_;
  bool documentsOwn_;
};

}  // namespace

void CVidadItore::NoteApplied(CAgg& record) {
  applied_.emplace(PageOf(record), TextEntry(record, "name"));
}

bool CVidadItore::WasApplied(CAgg& record) const {
  return applied_.contains({PageOf(record), TextEntry(record, "name")});
}

void CVidadItore::CreateVidadi(std::vector<CAgg>& records) {
  CPDAnnotFactory* factory = AnnotFactory();
  if (factory == nullptr) return;
  for (CAgg& record : records) {
    factory->CreateAnnot(doc_, record, AnnotChange::kQuiet);
    NoteApplied(record);
  }
}

bool CVidadItore::Init(bool excludeOwn) {
  std::unique_ptr<CAnnotEnum> records = Enumerate(false);
  if (!records) return false;
  std::vector<CAgg> list;
  for (CAgg record; records->Next(record); record = CAgg()) {
    if (excludeOwn && TextEntry(record, "author") == user_) continue;
    list.push_back(record);
  }
  Complete(list);
  CreateVidadi(list);
  CAgg info;
  if (GetDocInfo(info) && CVXCollabMgr::Get() != nullptr) {
    CVXCollabMgr& mgr = *CVXCollabMgr::Get();
    // The review's comments feed and its tracker panel, for the tracker.
    mgr.SetCommentsURL(doc_, TextEntry(info, "comments"));
    mgr.SetTrackerUI(doc_, TextEntry(info, "trackerUI"));
    if (CWorkflowInfo* record = CWorkflowMgr::GetInstance().FindWorkflowInfo(doc_, false))
      record->RefreshBrowserInfo();
    const std::string collabUser = TextEntry(info, "collabUser");
    if (!collabUser.empty()) mgr.SetUserName(doc_, ReviewText(collabUser));
  }
  return true;
}

bool CVidadItore::Sync(bool publish, bool update) {
  if (!publish && !update) return true;
  CVXCollabMgr* mgr = CVXCollabMgr::Get();
  const bool admin = mgr != nullptr && mgr->HasAdminPrivileges(doc_);
  std::unique_ptr<CAnnotEnum> source = Enumerate(true);
  if (!source) return false;
  std::vector<CAgg> stored;
  for (CAgg record; source->Next(record); record = CAgg()) stored.push_back(record);
  const auto byPlace = [](CAgg& a, CAgg& b) {
    return std::make_tuple(PageOf(a), TextEntry(a, "name")) <
           std::make_tuple(PageOf(b), TextEntry(b, "name"));
  };
  std::sort(stored.begin(), stored.end(), byPlace);

  struct Local {
    CPDAnnot* annot;
    CAgg props;
  };
  std::vector<Local> local;
  if (CPDAnnotFactory* factory = AnnotFactory()) {
    CPDAnnotFactory::AnnotList annots;
    factory->ListVidadi(doc_, annots, 0, false, kFilterNew);
    for (CPDAnnot* annot : annots) {
      Local entry{annot, CAgg()};
      annot->GetProperties(entry.props, false);
      local.push_back(std::move(entry));
    }
  }
  std::sort(local.begin(), local.end(),
            [&](Local& a, Local& b) { return byPlace(a.props, b.props); });

  std::vector<DeletedComment> deleted;
  std::vector<CAgg> added, changed, toCreate, toRefresh;
  std::vector<CPDAnnot*> toDelete, refreshed;
  std::size_t s = 0, l = 0;
  while (s < stored.size() || l < local.size()) {
    const bool takeStored =
        l == local.size() || (s < stored.size() && byPlace(stored[s], local[l].props));
    const bool takeLocal =
        s == stored.size() || (l < local.size() && byPlace(local[l].props, stored[s]));
    if (takeStored) {
      CAgg& record = stored[s++];
      // Another reviewer's comment this document never had was not
      // deleted here: it was not fetched yet.
      const bool own = TextEntry(record, "author") == user();
      if (publish && ((own && !ArrivedFromElsewhere(record)) || (admin && WasApplied(record))))
        deleted.push_back({TextEntry(record, "name"), PageOf(record)});
      else
        toCreate.push_back(record);
    } else if (takeLocal) {
      Local& entry = local[l++];
      const bool own = TextEntry(entry.props, "author") == user();
      if (!admin && !own) {
        if (MayDeleteAnnot(*entry.annot)) toDelete.push_back(entry.annot);
      } else if (own && DeletedElsewhere(entry.props)) {
        if (MayDeleteAnnot(*entry.annot)) toDelete.push_back(entry.annot);
      } else {
        added.push_back(entry.props);
      }
    } else {
      CAgg& record = stored[s++];
      Local& entry = local[l++];
      NoteApplied(record);
      const std::int64_t difference = ModDateDifference(record, entry.props);
      if (!admin && TextEntry(entry.props, "author") != user()) {
        if (difference > 0) {
          toRefresh.push_back(record);
          refreshed.push_back(entry.annot);
        }
      } else if (difference < 0) {
        changed.push_back(entry.props);
      }
    }
  }
  if (publish && !Update(deleted, added, changed)) return false;
  if (update) {
    for (CPDAnnot* annot : toDelete) annot->Delete(false);
    Complete(toCreate);
    CreateVidadi(toCreate);
    Complete(toRefresh);
    for (std::size_t i = 0; i < toRefresh.size() && i < refreshed.size(); ++i)
      refreshed[i]->SetProperties(toRefresh[i], AnnotChange::kQuiet);
  }
  return true;
}

CJSVidadItore::CJSVidadItore(PDDoc doc, std::string user, QSHFTObject store, bool documentsOwn)
    : CVidadItore(doc, std::move(user)), store_(store), documentsOwn_(documentsOwn) {
  if (store_ != nullptr) QS().HoldObject(store_);
}

CJSVidadItore::~CJSVidadItore() {
  if (store_ != nullptr) QS().ReleaseObject(store_);
}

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

bool CJSVidadItore::Call(const char* method, std::vector<QSHFTValue> arguments, QSHFTValue result) {
  if (store_ == nullptr) return false;
  const QSHFTContext engine = QS().GetEngine(store_);
  const QSHFTObject list =
      QS().NewArgumentList(engine, arguments.data(), static_cast<std::int32_t>(arguments.size()));
  CVXCollabMgr* mgr = CVXCollabMgr::Get();
  if (mgr != nullptr) mgr->EnterStoreCall(doc());
  // A store method that throws answers false: the caller treats the call as not made.
  const bool called = Guarded(
      false, [&] { return CallStoreMethod(store_, doc(), documentsOwn_, method, list, result); });
  if (mgr != nullptr) mgr->LeaveStoreCall(doc());
  QS().ReleaseObject(list);
  for (const QSHFTValue value : arguments) QS().ReleaseValue(value);
  return called;
}

bool CJSVidadItore::Init(bool excludeOwn) {
  if (HasMethod("init")) {
    const QSHFTContext engine = QS().GetEngine(store_);
    const QSHFTValue result = QS().NewValue(engine);
    const bool called = Call("init", {QS().NewBoolValue(engine, excludeOwn)}, result);
    const bool answer = called && QS().ValueAsBool(result);
    QS().ReleaseValue(result);
    if (called) return answer;
  }
  return CVidadItore::Init(excludeOwn);
}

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

bool CJSVidadItore::Complete(std::vector<CAgg>& records) {
  if (store_ == nullptr) return false;
  const QSHFTContext engine = QS().GetEngine(store_);
  const QSHFTValue array = ArrayOf(engine, records);
  const QSHFTValue result = QS().NewValue(engine);
  const bool called = Call("complete", {QS().DuplicateValue(array)}, result);
  const bool answer = called && QS().ValueAsBool(result);
  if (!records.empty()) {
    // The script may have rewritten the records in place.
    CAgg back;
    QSValueToCAgg(back, array, false);
    if (back.GetKind() == kAggArray) {
      CAggArray& elements = back.AsArray();
      records.clear();
      for (std::size_t i = 0; i < elements.size(); ++i) records.push_back(elements[i]);
    }
  }
  QS().ReleaseValue(result);
  QS().ReleaseValue(array);
  return answer;
}

bool CJSVidadItore::Update(const std::vector<DeletedComment>& deleted, std::vector<CAgg>& added,
                           std::vector<CAgg>& changed) {
  const QSHFTContext engine = QS().GetEngine(store_);
  std::vector<CAgg> gone;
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
  if (answer) return true;
  const CHostText message(IDS_COLLAB_COULD_NOT_EXPORT);
  VerdAlertRecord alert{};
  alert.size = sizeof alert;
  alert.parent = gHost.verdView->DocOfPDDoc(doc());
  alert.iconType = kVerdAlertCaution;
  alert.message = message.get();
  alert.buttons[0].shown = 1;
  CatchHostError([&] { gHost.verdView->ShowAlert(&alert); });
  return false;
}

bool CJSVidadItore::GetDocInfo(CAgg& out) {
  if (store_ == nullptr) return false;
  const QSHFTValue result = QS().NewValue(QS().GetEngine(store_));
  const bool called = Call("getDocInfo", {}, result);
  if (called) QSValueToCAgg(out, result, false);
  QS().ReleaseValue(result);
  return called && (out.GetKind() == kAggAtomDict || out.GetKind() == kAggStringDict);
}

}  // namespace vidadi
