/*
 * Keeps the one registry of review records: a cabinet store on disk, and in infos_ a CWorkflowInfo
 * for each entry that is not a proxy. Host notifications bind and unbind records as documents open
 * and close, and date them when comments are imported. MarkChanged tells the observers and posts
 * one deferred Flush; suspension gathers several changes into one notice. Other running copies of
 * the program share the file, so fileStamp_ is compared before a write, at idle time and when a
 * document opens, and TakeRecordsOf joins the two sets. Folders are kept apart, as a preference
 * cabinet.
 */
#include "review/workflow/workflow_mgr.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <string_view>
#include <utility>

#include "core/cabinet/stored_cabinet_files.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "core/warnings/warning_channel.h"
#include "model/filter/pd_annot_filter.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "review/workflow/cabinet_copy.h"
#include "review/workflow/init_on_first_doc_open.h"
#include "review/workflow/utf8_texts.h"
#include "review/workflow/workflow_undo_record.h"
#include "string_ids.h"
#include "ui/propbar/props_toolbar.h"
#include "verd_alert.h"
#include "verd_notifications.h"

namespace vidadi {

namespace {

constexpr const char* kSection = "Collab";
constexpr const char* kStoreName = "Workflows";
constexpr const char* kFoldersKey = "WorkflowFolders";
constexpr const char* kProxyKey = "reviewProxy";
constexpr VerdNotification kFollowed[] = {VerdNotification::kDocDidOpen};
// Heard before the annotation factory: the end of an import while the
// import's batch is open, so that the date's undo entry joins the import's
// step; a closing document while its comments are still there to count.
constexpr VerdNotification kBeforeFactory[] = {VerdNotification::kDocWillClose,
                                               VerdNotification::kDocImportEnd};
constexpr std::int32_t kBeforeFactoryPriority = kDefaultNotifyPriority + 1;

// How often the window looks whether another copy changed the records.
constexpr std::int32_t kCheckPeriod = 2 * kTicksPerSecond;

std::unique_ptr<CWorkflowMgr> gRegistry;
// Bumped when a registry ends, so that a deferred write of an older one
// does nothing.
std::uint64_t gGeneration = 0;
// Observers of every registry, given to each one as it is made.
std::vector<CWorkflowMgr::CWorkflowMgrObserver*> gStanding;

const SXExtraTable& Sx() { return *gHost.sxExtra.table; }

}  // namespace

CWorkflowMgr& CWorkflowMgr::GetInstance() {
  // gRegistry is set only after the constructor returns, so HasInstance answers false while it
  // runs; nothing called from there may ask for the instance, or a second one would be built.
  if (!gRegistry) gRegistry.reset(new CWorkflowMgr());
  return *gRegistry;
}

bool CWorkflowMgr::HasInstance() { return gRegistry != nullptr; }

std::uint64_t CWorkflowMgr::Generation() { return gGeneration; }

// Erased first, so that an observer registered twice is still told once. The pointers are not
// owned: an observer has to call StopObserving before it is destroyed.
void CWorkflowMgr::ObserveWhenMade(CWorkflowMgrObserver* observer) {
  std::erase(gStanding, observer);
  gStanding.push_back(observer);
  if (gRegistry) gRegistry->AddObserver(observer);
}

// Takes the observer off both lists; RemoveObserver alone would let gStanding hand it to the next
// registry.
void CWorkflowMgr::StopObserving(CWorkflowMgrObserver* observer) {
  std::erase(gStanding, observer);
  if (gRegistry) gRegistry->RemoveObserver(observer);
}

bool CWorkflowMgr::DestroyInstance() {
  // Raised before the end, so that a flush still posted with the old number is ignored even when a
  // new registry exists by then. reset clears gRegistry before the destructor runs, so HasInstance
  // is already false during it.
  ++gGeneration;
  gRegistry.reset();
  DestroyInitOnFirstDocOpen();
  return true;
}

CWorkflowMgr::CWorkflowMgr() : store_(kSection, kStoreName, false), observers_(gStanding) {
  // A proxy entry only points at a record, so it gets no CWorkflowInfo, and code that walks infos_
  // meets real records alone.
  store_.Enumerate([&](SXCabinet entry, const std::string& key) {
    if (!IsProxy(entry)) InfoOf(key);
    return true;
  });
  // One wrapped handler serves every registration; the destructor needs the same handler and the
  // same this to take them back.
  noticeHandler_ = gHost.core->WrapCallback(gHost.extension, ToVerdProc(&OnNotice));
  for (const VerdNotification number : kFollowed)
    gHost.verdView->RegisterNotification(number, gHost.extension, noticeHandler_, this);
  for (const VerdNotification number : kBeforeFactory)
    gHost.verdView->RegisterNotificationPriority(number, gHost.extension, noticeHandler_, this,
                                                 kBeforeFactoryPriority);
  if (CPDAnnotFactory* factory = AnnotFactory()) {
    factory->AddObserver(this);
    observingFactory_ = true;
  }
  ReportDamage();
  // The mark by which Flush and ReloadIfChangedOnDisk later tell whether another copy wrote the
  // file.
  fileStamp_ = StampOfStoredCabinetFile(kSection, kStoreName);
  gHost.verdView->RegisterIdleProc(&CheckAtIdle, this, kCheckPeriod);
  InstallSaveHook();
}

// Callbacks are taken back first, so that none reaches a half-destroyed registry; then the folders
// and the records are written. The idle check's removal and the two writes are wrapped one by one,
// so that a failure in one does not keep the later steps from running.
CWorkflowMgr::~CWorkflowMgr() {
  WarnOfHostError("stop the review records' idle check", "",
                  [&] { gHost.verdView->UnregisterIdleProc(&CheckAtIdle, this); });
  for (const VerdNotification number : kFollowed)
    gHost.verdView->UnregisterNotification(number, gHost.extension, noticeHandler_, this);
  for (const VerdNotification number : kBeforeFactory)
    gHost.verdView->UnregisterNotification(number, gHost.extension, noticeHandler_, this);
  // Set only when the constructor found a factory; the second test covers a factory that ended
  // before the registry.
  if (observingFactory_ && AnnotFactory() != nullptr) AnnotFactory()->RemoveObserver(this);
  WarnOfHostError("write the review folders", "", [&] { SaveFolders(); });
  // Written here, with what another copy added meanwhile, rather than by
  // the store's last release, which knows nothing of other copies. Nobody
  // is told any more, and nothing is left for a later idle time.
  observers_.clear();
  // ScheduleFlush returns at once while this is set, so taking in another copy's records inside
  // Flush posts no deferred call.
  flushScheduled_ = true;
  WarnOfHostError("write the review records", "", [&] { Flush(); });
  // Every change was written just now; an unchanged file is left alone.
  store_.SetWriteOnRelease(false);
  // The record objects go while store_ still exists, since each reaches its entry through it.
  infos_.clear();
  // The store writes its file as it goes.
}

void CWorkflowMgr::ReportDamage() {
  const std::optional<StoredCabinetDamage> damage = store_.TakeDamage();
  if (!damage) return;
  CHostText message(IDS_COLLAB_RECORDS_DAMAGED);
  message.ReplacePlaceholder("%file%", ReviewText(damage->file));
  message.ReplacePlaceholder("%count%", CHostText(static_cast<std::int32_t>(store_.size())));
  message.ReplacePlaceholder("%problems%", ReviewText(damage->report));
  VerdAlertRecord alert{};
  alert.size = sizeof alert;
  alert.iconType = kVerdAlertCaution;
  // The alert only borrows the text, so message has to live until ShowAlert returns.
  alert.message = message.get();
  alert.buttons[0].shown = 1;
  // Telling is all this can do; the records that were read are in use.
  WarnOfHostError("show that the review records are damaged", "",
                  [&] { gHost.verdView->ShowAlert(&alert); });
}

// Gives the record object of an entry, making it on first use. The map holds it by pointer, so its
// address stays the same while other keys come and go.
CWorkflowInfo& CWorkflowMgr::InfoOf(const std::string& key) {
  auto& slot = infos_[key];
  if (!slot) slot = std::make_unique<CWorkflowInfo>(*this, key);
  return *slot;
}

// Removing first keeps the list free of duplicates; an observer added again moves to the end and
// is told last.
void CWorkflowMgr::AddObserver(CWorkflowMgrObserver* observer) {
  RemoveObserver(observer);
  observers_.push_back(observer);
}

std::size_t CWorkflowMgr::RemoveObserver(CWorkflowMgrObserver* observer) {
  const auto before = observers_.size();
  std::erase(observers_, observer);
  return before - observers_.size();
}

// An entry is a proxy when it has a string under kProxyKey, the ID string of the record it leads
// to. A null entry is no proxy.
bool CWorkflowMgr::IsProxy(SXCabinet entry) const {
  return entry != nullptr && Sx().CabinetGetString(entry, kProxyKey) != nullptr;
}

std::string CWorkflowMgr::FollowProxies(std::string key) {
  // A chain of proxies ends at a record; a loop ends the walk.
  for (std::size_t step = 0; !key.empty() && IsProxy(store_.EntryOf(key)); ++step) {
    // Two proxies that lead to each other in a store of 2 entries take steps 0, 1 and 2; step 3
    // exceeds the size and the walk gives up with an empty key. A chain without a loop cannot be
    // longer than the store.
    if (step > store_.size()) return {};
    DocIdentifiers ids;
    ids.idString = std::string(Sx().CabinetGetString(store_.EntryOf(key), kProxyKey));
    // Only the ID string is set, so the next link is found by that alone; when nothing matches,
    // the empty key ends the loop.
    key = store_.FindEntryKey(ids, nullptr, false, nullptr);
  }
  return key;
}

// Looks without inserting: operator[] would leave an empty slot, which OnDocClosing would
// dereference.
CWorkflowInfo* CWorkflowMgr::InfoAt(const std::string& key) {
  const auto found = infos_.find(key);
  return found == infos_.end() ? nullptr : found->second.get();
}

// True only when both paths are known, the recorded file still exists and the two are different
// files. Any doubt counts as the same file, so a document that was moved keeps its record.
bool IsRecordOfAnotherFile(const CWorkflowInfo& info, PDDoc doc) {
  const std::optional<std::string> recorded =
      PathOfFileURL(info.GetString("localPathName").value_or(""));
  const std::optional<std::string> url = DocFileURL(doc);
  const std::optional<std::string> mine = url ? PathOfFileURL(*url) : std::nullopt;
  if (!recorded || !mine || recorded->empty()) return false;
  std::error_code error;
  if (!std::filesystem::exists(*recorded, error)) return false;  // moved: it is this one
  // equivalent compares the files themselves, so two spellings of one path count as one file. A
  // failed comparison sets error, and the answer is then false.
  return !std::filesystem::equivalent(*recorded, *mine, error) && !error;
}

// With follow, whatever entry matches is used and proxies are walked to their record. Without it
// the match has to be good enough to bind: a proxy, a weak match or a record bound to another open
// document gives null. outScore is filled even when the answer is null, but stays untouched for a
// null doc.
CWorkflowInfo* CWorkflowMgr::FindWorkflowInfo(PDDoc doc, bool follow, int* outScore) {
  if (doc == nullptr) return nullptr;
  int score = 0;
  std::string key = store_.FindEntryKey(IdentifiersOfDoc(doc), nullptr, false, &score);
  if (outScore != nullptr) *outScore = score;
  if (key.empty()) return nullptr;
  if (IsProxy(store_.EntryOf(key))) {
    if (!follow) return nullptr;
    key = FollowProxies(key);
  }
  CWorkflowInfo* info = InfoAt(key);
  if (info == nullptr || follow) return info;
  // A record that is not shared needs both the ID string and the permanent identifier to match. A
  // shared one may match on less: with the permanent identifier alone it passes here, and then has
  // to pass the test for a copied file.
  const bool both = (score & kMatchIDString) != 0 && (score & kMatchPermanent) != 0;
  if (info->GetWorkflowType() != WorkflowType::kShared && !both) return nullptr;
  // A copy of the file (the same permanent ID) is another document while
  // the file the record names is still there.
  if ((score & kMatchIDString) == 0 && IsRecordOfAnotherFile(*info, doc)) return nullptr;
  if (info->doc() != nullptr && info->doc() != doc) return nullptr;
  return info;
}

// A proxy found under the ID is not followed; only a record's own entry counts.
CWorkflowInfo* CWorkflowMgr::FindWorkflowInfoByID(const std::string& id) {
  if (id.empty()) return nullptr;
  DocIdentifiers ids;
  ids.idString = id;
  const std::string key = store_.FindEntryKey(ids, nullptr, false, nullptr);
  if (key.empty() || IsProxy(store_.EntryOf(key))) return nullptr;
  return InfoAt(key);
}

CWorkflowInfo* CWorkflowMgr::FindWorkflowForFDF(ZilDoc fdf) {
  const ZilTable& zil = *gHost.zil.table;
  const auto bytesOf = [&](ZilObj string) {
    // The first call only asks for the length, the second copies the bytes. A PDF string may hold
    // zero bytes, so the length is carried along rather than found by a terminator.
    std::string bytes(zil.StringValue(string, nullptr, 0), '\0');
    bytes.resize(zil.StringValue(string, bytes.data(), bytes.size()));
    return bytes;
  };
  const ZilObj dict = zil.DictGet(zil.DocRoot(fdf), gHost.core->InternAtom("FDF"));
  if (zil.ObjectType(dict) != kZilDict) return nullptr;
  const ZilObj file = zil.DictGet(dict, gHost.core->InternAtom("F"));
  // An FDF whose "F" starts with one of these schemes gets no record, even when its ID would match
  // one.
  if (zil.ObjectType(file) == kZilString) {
    const std::string name = bytesOf(file);
    for (const char* scheme : {"ftp:", "http:", "file:"})
      if (name.starts_with(scheme)) return nullptr;
  }
  ZilObj id = zil.DictGet(dict, gHost.core->InternAtom("ID"));
  // A PDF file identifier is a pair whose first string stays the same through later saves, so
  // element 0 is the permanent one. An empty array gives a null object, which the string test
  // below turns away.
  if (zil.ObjectType(id) == kZilArray)
    id = zil.ElementCount(id) > 0 ? zil.ArrayGet(id, 0) : zil.NewNull();
  if (zil.ObjectType(id) != kZilString) return nullptr;
  DocIdentifiers ids;
  ids.permanent = bytesOf(id);
  if (ids.permanent.empty()) return nullptr;
  const std::string key = store_.FindEntryKey(ids, nullptr, false, nullptr);
  // The ID may belong to an older copy of the document, so proxies are followed to the record; a
  // loop or a dead end gives null.
  return key.empty() ? nullptr : InfoAt(FollowProxies(key));
}

// Makes a fresh record; one that FindWorkflowInfo already gives for the document is removed first.
// The reference is good until the record is removed.
CWorkflowInfo& CWorkflowMgr::AddWorkflowForDoc(PDDoc doc, bool urlFlag) {
  const StWorkflowSuspend suspended(*this);
  RemoveWorkflowForDoc(doc, false);
  CWorkflowInfo& info = InfoOf(store_.FindEntryKey(IdentifiersOfDoc(doc), nullptr, true, nullptr));
  info.SetLocation(doc, urlFlag);
  info.Bind(doc);
  // Observers are called from a copy of the list, so that one may add or remove itself while it is
  // being told.
  for (CWorkflowMgrObserver* observer : std::vector(observers_)) observer->OnRecordAdded(info);
  CVidadiPropsToolbar::RefreshAllSoon();  // a review signs new comments with its name
  MarkChanged(doc, false);
  return info;
}

void CWorkflowMgr::RemoveWorkflowForDoc(PDDoc doc, bool follow) {
  if (CWorkflowInfo* info = FindWorkflowInfo(doc, follow)) RemoveRecord(*info);
}

void CWorkflowMgr::RemoveRecord(CWorkflowInfo& info) {
  const StWorkflowSuspend suspended(*this);
  // Observers are told while the entry and the binding are still there to be read.
  for (CWorkflowMgrObserver* observer : std::vector(observers_)) observer->OnRecordRemoved(info);
  const PDDoc doc = info.doc();
  // Unbinding runs Refresh, which writes into the entry, so it comes before the entry is removed.
  // The document was noted above because this clears it.
  info.Bind(nullptr);
  const std::string id = info.GetString("localID").value_or("");
  if (!id.empty()) {
    if (const std::string proxy = FirstProxyKey(id); !proxy.empty()) store_.RemoveKey(proxy);
  }
  // A copy of the key, since the one in info dies with the object on the next line.
  const std::string key = info.key();
  infos_.erase(key);  // `info` ends here
  store_.RemoveKey(key);
  MarkChanged(doc, false);
}

// Puts the record under the document's own entry: the fields are copied aside, the old entry is
// removed, and the copy is merged into the entry found or made for doc. info stays the same object
// throughout, so pointers to it remain good.
void CWorkflowMgr::MoveRecord(CWorkflowInfo& info, PDDoc doc) {
  const StWorkflowSuspend suspended(*this);
  // Read now, because once the old entry is gone the type would read as kEmail and the ID string
  // as empty.
  const WorkflowType type = info.GetWorkflowType();
  const std::string oldID = info.GetIDString();
  const std::string oldKey = info.key();
  const SXCabinet fields = DuplicateCabinet(info.Entry());
  // The object leaves the map while its entry changes, and comes back under
  // the entry it ends with, also when a step fails.
  std::unique_ptr<CWorkflowInfo> kept = std::move(infos_[oldKey]);
  infos_.erase(oldKey);
  // An error is held back so that the object returns to infos_ and the copied fields are freed
  // before Reraise passes it on.
  const std::int32_t code = CatchHostError([&] {
    for (CWorkflowMgrObserver* observer : std::vector(observers_)) observer->OnRecordRemoved(info);
    const PDDoc before = info.doc();
    info.Bind(nullptr);
    store_.RemoveKey(oldKey);
    MarkChanged(before, false);

    const std::string newKey = store_.FindEntryKey(IdentifiersOfDoc(doc), nullptr, true, nullptr);
    if (const auto other = infos_.find(newKey); other != infos_.end()) {
      // The document's own record, if it had one, gives way to the moved one.
      for (CWorkflowMgrObserver* observer : std::vector(observers_))
        observer->OnRecordRemoved(*other->second);
      other->second->Bind(nullptr);
      // Only the object goes; its entry stays under newKey and becomes the moved record's.
      infos_.erase(other);
    }
    info.Rekey(newKey);
    info.SetLocation(doc, type == WorkflowType::kBrowser);
    // Merged before Bind, which reads the type from the entry to decide whether a shared review
    // stores its web address.
    MergeRecordFields(fields, info.Entry());
    // A shared review is named by its review, not by its document.
    if (type == WorkflowType::kShared && !oldID.empty())
      Sx().CabinetPutString(info.Entry(), "localID", oldID.c_str());
    // "localID" may just have been written straight into the cabinet, so the index is brought up
    // to date before anything looks the record up.
    store_.Reindex(newKey);
    info.Bind(doc);
    // Every proxy that led to the record leads to it still.
    const std::string newID = info.GetIDString();
    // With oldID A and newID B, each proxy that says A now says B. A shared review with an ID kept
    // it above, so its proxies already fit.
    if (!oldID.empty() && newID != oldID)
      store_.Enumerate([&](SXCabinet entry, const std::string&) {
        const char* target = Sx().CabinetGetString(entry, kProxyKey);
        if (target != nullptr && oldID == target)
          Sx().CabinetPutString(entry, kProxyKey, newID.c_str());
        return true;
      });
    for (CWorkflowMgrObserver* observer : std::vector(observers_)) observer->OnRecordAdded(info);
    CVidadiPropsToolbar::RefreshAllSoon();
    MarkChanged(doc, false);
  });
  // key() is the new key once Rekey ran, and still the old one when a step failed before it.
  infos_[kept->key()] = std::move(kept);
  Sx().DestroyCabinet(fields);
  Reraise(code);
}

// Copies the entries of one record into another except those that identify the document. Answering
// true means go on, so an identity key is skipped rather than ending the copy. Keys that only the
// target has stay.
void MergeRecordFields(SXCabinet from, SXCabinet to) {
  // The keys that name the document and where it is: the target's own.
  static constexpr const char* kIdentityKeys[] = {
      "localID", "localPermanentID", "localCurrentInstanceID", "localPathName", "remoteURL"};
  Sx().EnumerateCabinet(
      from,
      [](SXCabinet source, const char* key, SXCabinetEntryType type, void* data) {
        for (const char* identity : kIdentityKeys)
          if (std::string_view(identity) == key) return true;
        CopyCabinetEntry(source, static_cast<SXCabinet>(data), key, type);
        return true;
      },
      to);
}

// Visits records in the store's order. An entry without an object, such as a proxy, is passed
// over; a visitor that answers false ends the walk.
void CWorkflowMgr::EnumWorkflows(const Visitor& visitor) {
  store_.Enumerate([&](SXCabinet, const std::string& key) {
    const auto found = infos_.find(key);
    return found == infos_.end() || visitor(*found->second);
  });
}

// Gives the entry key of the first proxy that leads to id, or an empty string when there is none
// or id is empty.
std::string CWorkflowMgr::FirstProxyKey(const std::string& id) {
  std::string first;
  if (id.empty()) return first;
  store_.Enumerate([&](SXCabinet entry, const std::string& key) {
    const char* target = Sx().CabinetGetString(entry, kProxyKey);
    if (target == nullptr || id != target) return true;
    first = key;
    return false;
  });
  return first;
}

SXCabinet CWorkflowMgr::FindFirstProxy(const std::string& id) {
  return store_.EntryOf(FirstProxyKey(id));
}

void CWorkflowMgr::AddProxy(CWorkflowInfo& info, const std::string& permanent,
                            const std::string& instance) {
  // A proxy leads by ID string, so a record without one cannot be given a proxy.
  const std::string id = info.GetString("localID").value_or("");
  if (id.empty()) return;
  DocIdentifiers ids;
  ids.permanent = permanent;
  ids.instance = instance;
  // The entry is built outside the store and copied in, so the draft is destroyed here; the
  // identifiers are then set on the stored copy under its new key.
  const SXCabinet proxy = Sx().NewCabinet();
  Sx().CabinetPutString(proxy, kProxyKey, id.c_str());
  const std::string key = store_.AddCopy(proxy);
  Sx().DestroyCabinet(proxy);
  store_.SetIdentifiers(key, ids);
  MarkChanged(info.doc(), false);
}

// Both arguments are ignored. dirty_ stands until the file is written, pending_ until the
// observers are told. With suspendCount_ at 2, Resume has to be called twice before a single
// notice goes out, however many changes came meanwhile.
void CWorkflowMgr::MarkChanged(PDDoc, bool) {
  dirty_ = true;
  pending_ = true;
  if (suspendCount_ == 0) DeliverPending();
}

void CWorkflowMgr::Resume() {
  if (suspendCount_ > 0) --suspendCount_;
  if (suspendCount_ == 0 && pending_) DeliverPending();
}

void CWorkflowMgr::DeliverPending() {
  // Cleared before the calls, so that a change an observer makes sets it anew.
  pending_ = false;
  for (CWorkflowMgrObserver* observer : std::vector(observers_)) observer->OnWorkflowsChanged();
  ScheduleFlush();
}

void CWorkflowMgr::ScheduleFlush() {
  // One posted call covers all the changes made before it runs.
  if (flushScheduled_) return;
  flushScheduled_ = true;
  // The number travels inside the pointer value itself, so there is no object that could be gone
  // when the call runs.
  gHost.verdViewUI->PostDeferredCall(
      &FlushAtIdle, reinterpret_cast<void*>(static_cast<std::uintptr_t>(gGeneration)));
}

void CWorkflowMgr::FlushAtIdle(void* data) {
  // A deferred call is a host callback: no error may leave it.
  Guarded(0, WarnOnError("write the review records", ""), [&] {
    if (gRegistry && reinterpret_cast<std::uintptr_t>(data) == gGeneration) gRegistry->Flush();
    return 0;
  });
}

void CWorkflowMgr::Flush() {
  if (StampOfStoredCabinetFile(kSection, kStoreName) != fileStamp_) {
    // Another copy wrote the file since the last look. Records only the file has are taken in
    // first, or the write below would wipe them out; where both sides have a record, the one in
    // memory stays.
    const SXCabinet file = LoadStoredCabinetCopy(kSection, kStoreName);
    const std::int32_t code = CatchHostError([&] { TakeRecordsOf(file, false); });
    Sx().DestroyCabinet(file);
    Reraise(code);
  }
  // What taking records in scheduled is written now.
  flushScheduled_ = false;
  if (!dirty_) return;
  store_.Flush();
  dirty_ = false;
  // Without the new stamp, this copy's own write would look like another's and cause a reload.
  fileStamp_ = StampOfStoredCabinetFile(kSection, kStoreName);
}

// ---- other copies of the program ----

void CWorkflowMgr::TakeRecordsOf(SXCabinet file, bool fileWins) {
  // Say memory holds records A and B and the file holds B and C. With fileWins false, A and
  // memory's B stay and C is added. With fileWins true, A is removed, B takes the file's fields
  // and C is added. Observers get one change notice at the end, since the suspension lasts for the
  // whole method.
  const StWorkflowSuspend suspended(*this);
  const auto idOf = [](SXCabinet entry) -> std::optional<std::string> {
    const char* id = entry ? Sx().CabinetGetString(entry, KeysOfSide(false).idString) : nullptr;
    if (id == nullptr || *id == 0) return std::nullopt;
    return std::string(id);
  };
  // The file's entries by ID string; proxies (no ID string) are the file's
  // alone when it wins.
  std::map<std::string, std::string> fileKeys;
  // Gathers the keys of the file's entries in their order; a value that is not a cabinet is no
  // record and is left out.
  std::vector<std::string> fileOrder;
  Sx().EnumerateCabinet(
      file,
      [](SXCabinet, const char* key, SXCabinetEntryType type, void* data) {
        if (type == kCabinetCabinet) static_cast<std::vector<std::string>*>(data)->push_back(key);
        return true;
      },
      &fileOrder);
  for (const std::string& key : fileOrder)
    if (auto id = idOf(Sx().CabinetGetCabinet(file, key.c_str()))) fileKeys.emplace(*id, key);

  std::set<std::string> present;
  store_.Enumerate([&](SXCabinet entry, const std::string& key) {
    const std::optional<std::string> id = idOf(entry);
    const auto found = id ? fileKeys.find(*id) : fileKeys.end();
    // Collects the IDs memory had, so that the last loop adds only records that are new to it.
    if (id) present.insert(*id);
    if (!fileWins) return true;
    if (found == fileKeys.end()) {
      if (CWorkflowInfo* info = InfoAt(key)) {
        // Told and unbound while the entry still exists, since Bind(nullptr) writes into it.
        for (CWorkflowMgrObserver* observer : std::vector(observers_))
          observer->OnRecordRemoved(*info);
        info->Bind(nullptr);
        infos_.erase(key);
      }
      store_.RemoveKey(key);
      return true;
    }
    // The key stays, so its CWorkflowInfo and any binding to an open document go on, now reading
    // the file's fields.
    store_.ReplaceEntry(key, Sx().CabinetGetCabinet(file, found->second.c_str()));
    return true;
  });
  for (const std::string& key : fileOrder) {
    const SXCabinet entry = Sx().CabinetGetCabinet(file, key.c_str());
    const std::optional<std::string> id = idOf(entry);
    // An entry with an ID is skipped when memory had that ID. One without, such as a proxy, is
    // added only when the file wins, because the loop above then removed memory's own.
    if (id ? present.contains(*id) : !fileWins) continue;
    const std::string added = store_.AddCopy(entry);
    if (!IsProxy(store_.EntryOf(added))) InfoOf(added);
  }
  MarkChanged(nullptr, false);
}

// Brings memory in line with the file. TakeRecordsOf posts a flush through MarkChanged; with
// dirty_ cleared below, that flush has nothing to write unless another change follows.
void CWorkflowMgr::Reload() {
  const SXCabinet file = LoadStoredCabinetCopy(kSection, kStoreName);
  const std::int32_t code = CatchHostError([&] { TakeRecordsOf(file, true); });
  Sx().DestroyCabinet(file);
  Reraise(code);
  // What is in memory is now what the file holds: nothing to write.
  dirty_ = false;
  fileStamp_ = StampOfStoredCabinetFile(kSection, kStoreName);
}

bool CWorkflowMgr::ReloadIfChangedOnDisk() {
  // While holds_ is above zero no reload takes place. When this method answers true, records may
  // have been erased, so a caller has to look up again any CWorkflowInfo it had.
  if (holds_ > 0 || StampOfStoredCabinetFile(kSection, kStoreName) == fileStamp_) return false;
  Reload();
  return true;
}

void CWorkflowMgr::CatchUpWithOtherCopies() {
  if (gRegistry) gRegistry->ReloadIfChangedOnDisk();
}

void CWorkflowMgr::CheckAtIdle(void* data) {
  // data is the registry that registered the check; one that has ended or been replaced is not
  // touched.
  if (gRegistry.get() != data) return;
  // An idle procedure is a host callback: no error may leave it. A check that keeps failing is
  // logged once, not every two seconds.
  const std::int32_t code = CatchHostError([] { gRegistry->ReloadIfChangedOnDisk(); });
  // The cancel test comes first, so that a cancel is neither logged nor uses up the one report.
  if (code != 0 && !IsCancelError(code) && !std::exchange(gRegistry->reloadFailureSaid_, true))
    Warn({"read the review records again", "", ReasonOfHostError(code)});
}

// ---- folders ----

void CWorkflowMgr::LoadFolders() {
  if (foldersLoaded_) return;
  // Set before reading, so that a missing preference also counts as loaded: the folders then start
  // empty and SaveFolders may write them.
  foldersLoaded_ = true;
  const SXCabinet stored = gHost.verdView->GetPrefCabinet(kSection, kFoldersKey);
  if (stored == nullptr) return;
  struct Reader {
    SXCabinet cabinet;
    std::map<std::string, std::vector<std::string>>* folders;
  } reader{stored, &folders_};
  Sx().EnumerateCabinet(
      stored,
      [](SXCabinet cabinet, const char* name, SXCabinetEntryType type, void* data) {
        if (type != kCabinetCabinet) return true;
        // This makes the folder even when its list is empty, so GetFolder still reports it as
        // known.
        auto& items = (*static_cast<Reader*>(data)->folders)[name];
        Sx().EnumerateCabinet(
            Sx().CabinetGetCabinet(cabinet, name),
            [](SXCabinet list, const char* index, SXCabinetEntryType kind, void* out) {
              if (kind == kCabinetString)
                static_cast<std::vector<std::string>*>(out)->push_back(
                    Sx().CabinetGetString(list, index));
              return true;
            },
            &items);
        return true;
      },
      &reader);
  Sx().DestroyCabinet(stored);
}

void CWorkflowMgr::SaveFolders() {
  // Folders that were not read are not written: the empty folders_ would replace what is stored.
  if (!foldersLoaded_) return;
  const SXCabinet cabinet = Sx().NewCabinet();
  for (const auto& [name, items] : folders_) {
    const SXCabinet list = Sx().NewCabinet();
    // Items are keyed by position: three items get "0", "1" and "2", and after one is removed the
    // next save numbers the rest from "0" again.
    for (std::size_t i = 0; i < items.size(); ++i)
      Sx().CabinetPutString(list, std::to_string(i).c_str(), items[i].c_str());
    Sx().CabinetPutCabinet(cabinet, name.c_str(), list);
  }
  gHost.verdViewUI->SetPrefCabinet(kSection, kFoldersKey, cabinet);
  Sx().DestroyCabinet(cabinet);
  gHost.verdViewUI->CommitPrefSection(kSection);
}

// known tells a folder without items from one that does not exist, since both give an empty list.
std::vector<std::string> CWorkflowMgr::GetFolder(const std::string& name, bool* known) {
  LoadFolders();
  const auto found = folders_.find(name);
  if (known != nullptr) *known = found != folders_.end();
  return found == folders_.end() ? std::vector<std::string>{} : found->second;
}

// Makes the folder when it is missing and does not list an item twice. Folders are saved at once,
// not with the deferred flush of the records.
void CWorkflowMgr::AddToFolder(const std::string& name, const std::string& item) {
  LoadFolders();
  std::vector<std::string>& items = folders_[name];
  if (std::find(items.begin(), items.end(), item) == items.end()) items.push_back(item);
  MarkChanged(nullptr, false);
  SaveFolders();
}

void CWorkflowMgr::RemoveFromFolder(const std::string& name, const std::string& item) {
  LoadFolders();
  const auto found = folders_.find(name);
  if (found == folders_.end()) return;
  // Each record that loses its folder reports a change; suspended, they bring one notice together.
  const StWorkflowSuspend suspended(*this);
  // Records filed in the folder that goes are filed nowhere.
  EnumWorkflows([&](CWorkflowInfo& info) {
    if (info.GetString("folder") == item) info.SetString("folder", "");
    return true;
  });
  std::erase(found->second, item);
  SaveFolders();
  MarkChanged(nullptr, false);
}

// Counts comments by author: two by A and one whose author is empty give 2 under "A" and 1 under
// the empty name.
std::map<std::string, std::int32_t> CWorkflowMgr::CommentCounts(PDDoc doc) {
  std::map<std::string, std::int32_t> counts;
  CPDAnnotFactory* factory = AnnotFactory();
  if (factory == nullptr) return counts;
  // Every comment, also those nothing has shown yet.
  factory->LoadDocVidadi(doc);
  CPDAnnotFactory::AnnotList annots;
  factory->ListVidadi(doc, annots, 0, false, kFilterEverything);
  for (CPDAnnot* annot : annots) {
    CHostText author;
    annot->GetTextProperty(gHost.core->InternAtom("author"), author);
    ++counts[ReviewUtf8(author)];
  }
  return counts;
}

// ---- documents ----

void CWorkflowMgr::OnNotice(const VerdNotice* notice, void* data) {
  // A notification handler answers nothing; the review records stay as they were.
  Guarded(0, WarnOnError("follow the documents of reviews", notice->document), [&] {
    // data is the registry given at registration; it is valid here because the destructor takes
    // the registrations back.
    auto* mgr = static_cast<CWorkflowMgr*>(data);
    if (notice->document == nullptr) return 0;
    switch (notice->number) {
      case VerdNotification::kDocDidOpen:
        mgr->OnDocOpened(notice->document);
        break;
      case VerdNotification::kDocWillClose:
        mgr->OnDocClosing(notice->document);
        break;
      case VerdNotification::kDocImportEnd:
        mgr->OnCommentsImported(notice->document);
        break;
      default:
        break;
    }
    return 0;
  });
}

// The file is checked before the search, both to see records another copy added and because a
// reload may erase a record already found. A shared review is not bound here.
void CWorkflowMgr::OnDocOpened(PDDoc doc) {
  ReloadIfChangedOnDisk();
  CWorkflowInfo* info = FindWorkflowInfo(doc, false);
  if (info != nullptr && info->GetWorkflowType() != WorkflowType::kShared) info->Bind(doc);
}

// Unbinds each record of the document; Bind(nullptr) counts the comments one last time through
// Refresh, which needs the document still open.
void CWorkflowMgr::OnDocClosing(PDDoc doc) {
  for (auto& [key, info] : infos_)
    if (info->doc() == doc) info->Bind(nullptr);
}

void CWorkflowMgr::OnCommentsImported(PDDoc doc) {
  CWorkflowInfo* info = FindWorkflowInfo(doc, false);
  if (info == nullptr) return;
  const StWorkflowSuspend suspended(*this);
  // Inside an import the window records as one step, the date is undone
  // with the comments.
  std::unique_ptr<WorkflowUndoRecord> undo;
  const VXDoc shown = gHost.verdView->DocOfPDDoc(doc);
  const auto batch = batchCounts_.find(doc);
  if (shown != nullptr && !gHost.verdViewUI->IsUndoSuspended(shown) &&
      batch != batchCounts_.end() && batch->second > 0) {
    // An undo record is made only for a shown document with undo not suspended and a batch open.
    // The old date is read before SetDate replaces it, and is empty when the record had none.
    undo = std::make_unique<WorkflowUndoRecord>();
    undo->doc = shown;
    undo->idString = info->GetIDString();
    undo->before = info->GetDate("respondedDate");
  }
  info->Refresh();
  DateTimeRec now;
  const SXTime time = Sx().NewTime();
  Sx().DateOfTime(time, &now);
  Sx().DestroyTime(time);
  info->SetDate("respondedDate", now);
  if (undo) {
    undo->after = now;
    AddWorkflowUndo(shown, std::move(undo));
  }
}

// Batches may nest, so they are counted: begin, begin, end leaves 1, and the document still counts
// as inside a batch.
void CWorkflowMgr::OnBatchBegin(PDDoc doc) { ++batchCounts_[doc]; }

void CWorkflowMgr::OnBatchEnd(PDDoc doc, const TextString*, const TextString*, bool) {
  const auto found = batchCounts_.find(doc);
  // An end without a begin is ignored; a count that comes down to 0 is erased.
  if (found != batchCounts_.end() && --found->second <= 0) batchCounts_.erase(found);
}

// A later document could get the same handle and must not inherit a count left over from this one.
void CWorkflowMgr::OnDocClosed(PDDoc doc) { batchCounts_.erase(doc); }

}  // namespace vidadi
