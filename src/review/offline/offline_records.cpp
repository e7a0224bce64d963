/*
 * Keeps the records that tie review documents to their offline copies, in one cabinet seen through
 * two views: remote_ finds a record by the online document, local_ by the copy. Saves drive it:
 * the replaced save operation runs the real save, then updates the copy's record, adds one while a
 * document is being taken offline, or warns. ImportFromOffline goes the other way and brings a
 * copy's comments into the online document, with observers asked before and told after. Edits are
 * flushed through remote_ before local_ reverts. The registry is made on first need, and after
 * Destroy a save no longer makes one.
 */
#include "review/offline/offline_records.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "core/warnings/warning_channel.h"
#include "model/pd_annot_factory.h"
#include "review/collab/collab_mgr.h"
#include "review/fdf/fdf_comment_import.h"
#include "review/offline/doc_id_saver.h"
#include "review/workflow/doc_identifiers.h"
#include "string_ids.h"
#include "verd_alert.h"
#include "verd_files.h"

namespace vidadi {

namespace {

using SaveProc = void (*)(PDDoc, const PDDocSaveParams*);

constexpr const char* kSection = "Collab";
constexpr const char* kName = "OfflineDocs";
constexpr const char* kLocalPath = "localPathName";
constexpr const char* kRemoteURL = "remoteURL";
constexpr const char* kTitle = "title";
constexpr const char* kWarningState = "localWarningState";
// The copy's instance ID as it was when last offered for import; ImportFromOffline compares the
// copy's present ID with it to see whether the copy changed.
constexpr const char* kLocalFirstInstance = "localFirstInstanceID";
constexpr const char* kNotOfflineWarning = "Vidadi:NotOfflineWarning";

/// Ended by the term step (Destroy), never by the program's exit: by then
/// the host's own registries, which ending it writes through, may be gone.
std::unique_ptr<COfflineRecords>& Instance() {
  // The holder is allocated and never deleted, so no static destructor can end the registry at
  // exit.
  static auto* instance = new std::unique_ptr<COfflineRecords>;
  return *instance;
}

const SXExtraTable& Sx() { return *gHost.sxExtra.table; }
const VerdTableHeader* PDModelHeader() { return TableHeaderOf(gHost.pdModel.table); }

// A null record, a missing entry and an empty entry all read as an empty string, so callers need
// only test for empty.
std::string TextEntry(SXCabinet record, const char* key) {
  const char* text = record == nullptr ? nullptr : Sx().CabinetGetString(record, key);
  return text == nullptr ? std::string() : std::string(text);
}

// A document without a file gives an empty path, which UpdateRecord takes as no new location.
std::string PathOfDoc(PDDoc doc) {
  const SXFile file = gHost.pdModel->FileOfDoc(doc);
  if (file == nullptr) return {};
  std::string path;
  WarnOfHostError("name the file of a document for its offline record", "", [&] {
    const SXPath held = gHost.support->OpenFilePath(file);
    char* text = gHost.support->PathToCString(gHost.support->DefaultFileSystem(), held);
    path = text;
    gHost.support->Free(text);
    gHost.support->ReleasePath(gHost.support->DefaultFileSystem(), held);
  });
  return path;
}

bool FileExists(const std::string& path) {
  bool exists = false;
  // A probe: a path the host cannot ask about is a file that is not there.
  CatchHostError([&] {
    const SXFileSys fs = gHost.support->DefaultFileSystem();
    const SXPath held =
        gHost.support->MakePath(fs, gHost.core->InternAtom("POSIXPath"), path.c_str(), nullptr);
    VerdFileInfo info;
    // A folder at that path does not count, since the copy must be a file that can be opened.
    exists = gHost.support->GetFileInfo(fs, held, &info) == 0 && info.exists &&
             info.kind == VerdItemKind::kFile;
    gHost.support->ReleasePath(fs, held);
  });
  return exists;
}

/// The document's "Title" as the record keeps it: a host text.
void PutTitle(SXCabinet record, PDDoc doc) {
  WarnOfHostError("read a document's title for its offline record", doc, [&] {
    const ZilObj info = gHost.forms->DocInfoDict(doc, false);
    if (gHost.zil->ObjectType(info) != kZilDict) return;
    const ZilObj title = gHost.zil->DictGet(info, gHost.core->InternAtom("Title"));
    if (gHost.zil->ObjectType(title) != kZilString) return;
    const CHostText text(title, true);
    // The cabinet is handed a duplicate, because `text` ends with this block. An empty title
    // leaves the entry as it was.
    if (!text.IsEmpty()) Sx().CabinetPutText(record, kTitle, Sx().DuplicateText(text.get()));
  });
}

/// The not-offline warning: saving a review document does not take it
/// offline; only Work Offline does.
void WarnNotOffline(PDDoc doc) {
  if (gHost.verdView->GetDontShowAgain(kNotOfflineWarning) != 0) return;
  const CHostText message(IDS_NOT_OFFLINE_WARNING_MESSAGE);
  const CHostText ok(IDS_OK);
  VerdAlertRecord alert{};
  alert.size = sizeof alert;
  alert.parent = gHost.verdView->DocOfPDDoc(doc);
  alert.iconType = kVerdAlertNote;
  alert.message = message.get();
  alert.buttons[0].shown = 1;
  alert.buttons[0].text = ok.get();
  alert.checkBoxShown = 1;
  gHost.verdView->ShowAlert(&alert);
  if (alert.checkBoxChecked != 0) gHost.verdView->PutDontShowAgain(kNotOfflineWarning, 1);
}

}  // namespace

// Instance() is set only after the constructor has returned, so one that throws leaves no registry
// and the next call tries again.
COfflineRecords& COfflineRecords::Get() {
  if (!Instance()) Instance().reset(new COfflineRecords);
  return *Instance();
}

namespace {
bool gEnded = false;  // after shut-down no save makes the registry again
std::vector<COfflineRecordsObserver*> gStanding;  // observers of every registry
}  // namespace

// Keeps the observer for registries made later, whose constructor copies gStanding, and adds it to
// a live one at once. The pointer is not owned: StopObserving must come before the observer goes
// away. Registering twice still leaves one entry.
void COfflineRecords::ObserveWhenMade(COfflineRecordsObserver* observer) {
  std::erase(gStanding, observer);
  gStanding.push_back(observer);
  if (Instance()) Instance()->AddObserver(observer);
}

void COfflineRecords::StopObserving(COfflineRecordsObserver* observer) {
  std::erase(gStanding, observer);
  if (Instance()) Instance()->RemoveObserver(observer);
}

bool COfflineRecords::Destroy() {
  // Set before the registry goes, so that a save made while it is ending passes straight through
  // and does not make a new one.
  gEnded = true;
  Instance().reset();
  return true;
}

// Each construction calls this, but the static's initialiser runs once, so a second registry does
// not put the hook in place again.
void COfflineRecords::FollowSaves() {
  // A replaced selector stays replaced for the process; the hook asks for
  // the registry each time.
  static const bool installed =
      gHost.support->ReplaceSelector(PDModelHeader(), kPDModelSaveDocSelector,
                                     ToVerdProc(&OnSaveDocWithParams), gHost.extension, 0);
  (void)installed;
}

// The last argument of each view picks its side, true for remote, as in FindRecord. The observers
// are a copy of gStanding, so AddObserver and RemoveObserver on this registry leave the standing
// list alone.
COfflineRecords::COfflineRecords()
    : remote_(kSection, kName, true), local_(kSection, kName, false), observers_(gStanding) {
  FollowSaves();
  CWorkflowMgr::GetInstance().AddObserver(this);
  CPDOfflineMgr::Get().SetRecords(this);
}

COfflineRecords::~COfflineRecords() {
  CPDOfflineMgr::Get().SetRecords(nullptr);
  if (CWorkflowMgr::HasInstance()) CWorkflowMgr::GetInstance().RemoveObserver(this);
}

// Goes over a copy of the list, so an observer may add or remove observers while it is being told.
// One removed during the round is still called in it, so it must live until the round ends.
template <typename Call>
void COfflineRecords::Tell(Call call) {
  for (COfflineRecordsObserver* observer : std::vector(observers_)) call(*observer);
}

void COfflineRecords::AddObserver(COfflineRecordsObserver* observer) {
  RemoveObserver(observer);
  observers_.push_back(observer);
}

void COfflineRecords::RemoveObserver(COfflineRecordsObserver* observer) {
  const auto found = std::find(observers_.begin(), observers_.end(), observer);
  if (found != observers_.end()) observers_.erase(found);
}

// The score is a set of match bits, such as kMatchIDString. It is 0 whenever no record is found,
// so callers can test the bits without checking the record first.
SXCabinet COfflineRecords::FindRecord(PDDoc doc, bool remote, std::uint32_t* outFlags) {
  int score = 0;
  SXCabinet record = nullptr;
  if (doc != nullptr) record = (remote ? remote_ : local_).FindForDoc(doc, &score);
  if (record == nullptr) score = 0;
  if (outFlags != nullptr) *outFlags = static_cast<std::uint32_t>(score);
  return record;
}

SXCabinet COfflineRecords::FindRecordByKey(const std::string& idString, bool remote,
                                           int* outFlags) {
  // Only the ID string is filled in, so no other identifier can take part in the match.
  int score = 0;
  DocIdentifiers ids;
  ids.idString = idString;
  SXCabinet record = (remote ? remote_ : local_).Find(ids, &score);
  if (record == nullptr) score = 0;
  if (outFlags != nullptr) *outFlags = score;
  return record;
}

// Searches by the record's handle; the visitor returns false to stop at the match. A null record,
// or one not in the view, gives an empty key.
std::string COfflineRecords::KeyOf(SXCabinet record) {
  std::string key;
  remote_.Enumerate([&](SXCabinet entry, const std::string& entryKey) {
    if (entry != record) return true;
    key = entryKey;
    return false;
  });
  return key;
}

// Looks on the local side: `doc` is the offline copy, and the answer is the online document it
// came from, or empty if it has no record.
std::string COfflineRecords::GetRemoteURL(PDDoc doc) {
  const bool remote = false;
  return TextEntry(FindRecord(doc, remote, nullptr), kRemoteURL);
}

// 0 means either no record or no flags set; the two are not told apart.
std::int32_t COfflineRecords::GetWarningState(PDDoc doc) {
  const SXCabinet record = FindRecord(doc, false, nullptr);
  return record == nullptr ? 0 : Sx().CabinetGetInt(record, kWarningState, 0);
}

void COfflineRecords::SetWarningState(PDDoc doc, std::int32_t state) {
  const SXCabinet record = FindRecord(doc, false, nullptr);
  if (record == nullptr) return;
  Sx().CabinetPutInt(record, kWarningState, state);
  Flush();
}

// The local pass comes first, and a visitor that returns false in it ends the remote pass too.
// When both views are asked for, a record found in both is visited twice.
void COfflineRecords::EnumerateRecords(const std::function<bool(SXCabinet)>& visit,
                                       OfflineViews views) {
  const auto pass = [&](SXCabinet entry, const std::string&) { return visit(entry); };
  if (views != OfflineViews::kRemote && !local_.Enumerate(pass)) return;
  if (views != OfflineViews::kLocal) remote_.Enumerate(pass);
}

void COfflineRecords::Reindexed(const std::string& key) {
  if (!key.empty()) local_.Reindex(key);
}

// Writes nothing unless the path yields an ID string. The document's own file becomes the remote
// side and `path` the local one. The IDs are read from the open document, so this must run while
// it still holds those the save wrote.
void COfflineRecords::FillRecord(SXCabinet record, PDDoc doc, const std::string& path) {
  const std::optional<std::string> key = DocIDStringOfURL(FileURLOfPath(path));
  if (path.empty() || !key) return;
  Sx().CabinetPutString(record, "localID", key->c_str());
  if (const std::string permanent = GetDocFileID(doc, 0); !permanent.empty())
    WriteBytesEntry(record, "localPermanentID", permanent);
  // First and current start out equal, so an unforced import finds nothing new until the copy is
  // saved under another instance ID.
  if (const std::string instance = GetDocFileID(doc, 1); !instance.empty()) {
    WriteBytesEntry(record, kLocalFirstInstance, instance);
    WriteBytesEntry(record, "localCurrentInstanceID", instance);
  }
  PutTitle(record, doc);
  if (const std::optional<std::string> url = DocFileURL(doc))
    Sx().CabinetPutString(record, kRemoteURL, url->c_str());
  Sx().CabinetPutString(record, kLocalPath, path.c_str());
  Sx().CabinetPutInt(record, kWarningState, Sx().CabinetGetInt(record, kWarningState, 0));
}

void COfflineRecords::AddRecord(PDDoc doc, const std::string& path) {
  if (path.empty()) return;
  // Only a match on the ID string counts as the same document; a record found by a weaker match is
  // left in place.
  int score = 0;
  // A document taken offline again replaces its older record.
  if (remote_.FindForDoc(doc, &score) != nullptr && (score & kMatchIDString) != 0) {
    remote_.RemoveForDoc(doc, 0);
    local_.Revert();
  }
  const std::string key = remote_.FindEntryKey(IdentifiersOfDoc(doc), nullptr, true, nullptr);
  const SXCabinet record = remote_.EntryOf(key);
  if (record == nullptr) return;
  FillRecord(record, doc, path);
  remote_.Flush();
  local_.Revert();
  const std::string localID = TextEntry(record, "localID");
  Tell([&](COfflineRecordsObserver& observer) { observer.RecordAdded(localID); });
}

// A null record is looked up from the copy's side. An empty `remoteURL` keeps the stored one, and
// an empty `path` means the document's present file. Answers false when there is no record or
// nothing was written.
bool COfflineRecords::UpdateRecord(SXCabinet record, PDDoc doc, const std::string& path,
                                   const std::string& remoteURL) {
  if (record == nullptr) record = FindRecord(doc, false, nullptr);
  if (record == nullptr) return false;
  bool updated = false;
  if (!remoteURL.empty()) {
    Sx().CabinetPutString(record, kRemoteURL, remoteURL.c_str());
    updated = true;
  }
  const std::string where = path.empty() ? PathOfDoc(doc) : path;
  if (!where.empty()) {
    Sx().CabinetPutString(record, kLocalPath, where.c_str());
    updated = true;
    if (const std::optional<std::string> key = DocIDStringOfURL(FileURLOfPath(where))) {
      Sx().CabinetPutString(record, "localID", key->c_str());
      // Only the current ID moves here. The first one must stay, or ImportFromOffline could not
      // see that the copy changed.
      if (const std::string instance = GetDocFileID(doc, 1); !instance.empty())
        WriteBytesEntry(record, "localCurrentInstanceID", instance);
    }
  }
  // The entries written above are among those a record is found by, so both views are reindexed
  // before the flush.
  const std::string key = KeyOf(record);
  remote_.Reindex(key);
  Reindexed(key);
  Flush();
  return updated;
}

bool COfflineRecords::RemoveRecord(SXCabinet record) {
  const std::string key = KeyOf(record);
  if (key.empty()) return false;
  // Read before the removal, after which the record can no longer be asked; observers are told by
  // this ID.
  const std::string localID = TextEntry(record, "localID");
  remote_.RemoveKey(key);
  Flush();
  local_.Revert();
  Tell([&](COfflineRecordsObserver& observer) { observer.RecordRemoved(localID); });
  return true;
}

std::string COfflineRecords::LocalCopyPath(SXCabinet record) {
  const std::string path = TextEntry(record, kLocalPath);
  return !path.empty() && FileExists(path) ? path : std::string();
}

// Answers true only if every observer agreed and the import did not fail. `force` skips the check
// for changes, and `copyFile` stands in for the recorded path. Once observers have been asked
// through CanImport, all are told through ImportDone, even after a refusal or a failed import,
// because an observer may open a batch in the first and close it in the second.
bool COfflineRecords::ImportFromOffline(PDDoc online, bool force, const std::string& copyFile) {
  std::uint32_t flags = 0;
  const SXCabinet record = FindRecord(online, true, &flags);
  if (record == nullptr) return false;
  const std::string path = copyFile.empty() ? LocalCopyPath(record) : copyFile;
  if (path.empty()) return false;
  PDDoc local = nullptr;
  WarnOfHostError("open an offline copy", path,
                  [&] { local = gHost.forms->OpenDocFile(path.c_str()); });
  if (local == nullptr) return false;
  // The copy is opened here and belongs to this call, so each return below has to close it.
  const auto done = [&] { gHost.pdModel->CloseDoc(local); };
  const std::string instance = GetDocFileID(local, 1);
  // With A recorded, a copy still at A ends here, while one saved since as B goes on.
  if (!force && instance == ReadBytesEntry(record, kLocalFirstInstance)) {
    done();
    return false;
  }
  // The copy's comments are read before an observer may take comments out
  // of the online document for them: a copy that cannot be read changes
  // nothing.
  std::vector<CPDAnnot*> read;
  if (CatchHostError([&] { AnnotFactory()->ListVidadi(local, read, 0, false, kFilterAll); }) != 0) {
    done();
    return false;
  }
  const int matched = static_cast<int>(flags);
  bool answer = true;
  // The call stands before `&& answer` so that a refusal does not cut the round short. The other
  // way round, later observers would miss CanImport and still get ImportDone.
  for (COfflineRecordsObserver* observer : std::vector(observers_))
    answer = observer->CanImport(online, matched) && answer;
  // The same changes are not offered again, taken or refused; changes that
  // could not be taken are offered again.
  bool offered = true;
  // Take a copy at B with A recorded. If an observer refuses, B is stored and the next unforced
  // import stops at the check above. If the import answers below 0, A stays and the copy is
  // offered again. An answer of 0 counts as success.
  if (answer && ImportDocComments(online, false, local) < 0) answer = offered = false;
  if (offered) WriteBytesEntry(record, kLocalFirstInstance, instance);
  Flush();
  Tell([&](COfflineRecordsObserver& observer) { observer.ImportDone(online, matched); });
  done();
  return answer;
}

void COfflineRecords::Flush() {
  remote_.Flush();
  local_.Revert();
}

void COfflineRecords::Reload() {
  // Both views share one cabinet: the file is read into it once.
  remote_.ReadFileAgain();
  local_.Reindex();
  // The empty string stands where a local ID would, as the change is not tied to one record.
  Tell([&](COfflineRecordsObserver& observer) { observer.RecordChanged(std::string()); });
}

// When a browser workflow ends, its offline record goes too. The ID may name either side of a
// record, so the remote side is tried first and then the local.
void COfflineRecords::OnRecordRemoved(CWorkflowInfo& info) {
  if (info.GetWorkflowType() != WorkflowType::kBrowser) return;
  const std::string id = info.GetIDString();
  SXCabinet record = FindRecordByKey(id, true, nullptr);
  if (record == nullptr) record = FindRecordByKey(id, false, nullptr);
  if (record != nullptr) RemoveRecord(record);
}

void COfflineRecords::OnSaveDocWithParams(PDDoc doc, const PDDocSaveParams* params) {
  const auto previous =
      FromVerdProc<void(PDDoc, const PDDocSaveParams*)>(gHost.support->CallReplaced(
          PDModelHeader(), kPDModelSaveDocSelector, ToVerdProc(&OnSaveDocWithParams)));
  // Returning quietly would let the caller believe the document had been saved.
  if (previous == nullptr)
    RaiseHostError(kErrGeneral, "the save operation this one replaced is gone");
  // Instance() is read instead of calling Get(), which would make a registry even after Destroy.
  COfflineRecords* records = Instance().get();
  // Made at the first save; records that cannot be read are no reason to refuse the save (the
  // commands report them).
  if (records == nullptr && !gEnded)
    WarnOfHostError("read the offline records at a save", doc, [&] { records = &Get(); });
  if (records == nullptr) {
    previous(doc, params);
    return;
  }
  records->FollowSave(doc, params, previous);
}

void COfflineRecords::FollowSave(PDDoc doc, const PDDocSaveParams* params, SaveProc save) {
  const bool copy = params != nullptr && (params->flags & kPDSaveCopy) != 0;
  std::uint32_t flags = 0;
  SXCabinet kept = nullptr;
  // Errors while looking are no reason to refuse the save.
  WarnOfHostError("find the offline record of a saved document", doc, [&] {
    // Looked up before the save, which may change the file and IDs the match rests on. Weaker
    // matches are dropped, so another document's record is not rewritten.
    kept = FindRecord(doc, false, &flags);
    if ((flags & kMatchIDString) == 0) kept = nullptr;
  });
  // Writing a copy leaves the open document's identity as it was; the
  // record is made first, from the identifier the save wrote.
  const DocIdSaver ids(copy ? doc : nullptr);
  // A failed save passes its error on from here, before any record is touched.
  Reraise(CatchHostError([&] { save(doc, params); }));
  const std::string path = params != nullptr && params->path != nullptr ? params->path : "";
  WarnOfHostError("update the offline record of a saved document", doc, [&] {
    // A document that already has a record gets no second one, even while going offline. Saving a
    // further copy of it changes nothing, since the open document stays where it was.
    if (kept != nullptr) {
      if (!copy) UpdateRecord(kept, doc, path, std::string());
      return;
    }
    if (goingOffline_ > 0) {
      AddRecord(doc, path);
      return;
    }
    // The warning is for review documents shown in a window, and is held back while offline mails
    // are in progress.
    const CVXCollabMgr* collab = CVXCollabMgr::Get();
    if (collab != nullptr && collab->IsCollabDoc(doc) && !collab->HasStoreForDoc(doc) &&
        CPDOfflineMgr::Get().MailsInProgress() == 0 && gHost.verdView->DocOfPDDoc(doc) != nullptr)
      WarnNotOffline(doc);
  });
}

}  // namespace vidadi
