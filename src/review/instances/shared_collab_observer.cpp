/*
 * Turns local changes into messages over link_ and applies the messages that arrive through
 * HandleMessage, with counters raised while a remote change is applied so that it is not sent
 * back. A document hand-over goes through SendOrQueue, which sends it to a connected copy or
 * stores it in a list that CreateInstance of the other copy reads. The handed-over document waits
 * in pending_ until the other copy reports it open, then moves to closing_ and is closed by an
 * idle procedure. Saves are followed by replacing the host's save operation, and the work-offline
 * bracket decides which saved path is handed over. The static entry points reach the one observer
 * through gObserver, which is null before creation and after DestroyInstance.
 */
#include "review/instances/shared_collab_observer.h"

#include <dlfcn.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>

#include "core/cabinet/stored_cabinet_files.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/host/user_report.h"
#include "core/warnings/warning_channel.h"
#include "review/instances/message_status.h"
#include "review/invite/invite_on_open.h"
#include "review/offline/offline_commands.h"
#include "review/workflow/doc_identifiers.h"

extern char** environ;

namespace vidadi {

namespace {

constexpr const char* kInstanceName = "Collab";
constexpr double kLinkSeconds = 5.0;

CSharedCollabObserver* gObserver = nullptr;
CSharedCollabObserver::OnlineAddressOpener gAddressOpener = nullptr;
bool gCreated = false;  // made once per process, also after it ended

const VerdTableHeader* PDModelHeader() { return TableHeaderOf(gHost.pdModel.table); }

// A host table without this entry counts as not external, so the copy then takes the application's
// part in each hand-over.
bool ExternalMode() {
  return gHost.verdView->IsExternalWindowMode != nullptr && gHost.verdView->IsExternalWindowMode();
}

/// A counter raised for the length of a scope.
class StGuard {
 public:
  // Counting, instead of setting a flag, lets guarded scopes nest: the inner one ends at 1 and the
  // guard still holds until the outer one ends.
  explicit StGuard(int& count) : count_(count) { ++count_; }
  ~StGuard() { --count_; }
  StGuard(const StGuard&) = delete;
  StGuard& operator=(const StGuard&) = delete;

 private:
  int& count_;
};

std::string PercentEscaped(const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string escaped;
  // Room for the worst case, where each byte becomes three characters.
  escaped.reserve(text.size() * 3);
  for (const unsigned char c : text) {
    if (std::isalnum(c) != 0 || c == '-' || c == '_' || c == '.' || c == '~' || c == '/' ||
        c == ':') {
      escaped += static_cast<char>(c);
    } else {
      escaped += '%';
      // The high four bits give the first digit and the low four the second: a space, 0x20,
      // becomes "%20", and '%' itself, 0x25, becomes "%25".
      escaped += kHex[c >> 4];
      escaped += kHex[c & 15];
    }
  }
  return escaped;
}

/// Decodes once; empty for an escape that does not read.
std::string PercentDecoded(const std::string& text) {
  std::string decoded;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      decoded += text[i];
      continue;
    }
    // Both digits must exist and be hexadecimal before stoi sees them. For "a%2" the escape starts
    // at 1, and 1 + 2 reaches the size 3, so the whole text is given up.
    if (i + 2 >= text.size() || std::isxdigit(static_cast<unsigned char>(text[i + 1])) == 0 ||
        std::isxdigit(static_cast<unsigned char>(text[i + 2])) == 0)
      return {};
    decoded += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
    // Skips the two digits; the loop's own step passes the '%'.
    i += 2;
  }
  return decoded;
}

bool SameFileURL(const std::string& a, const std::string& b) {
  const std::optional<std::string> left = PathOfFileURL(a);
  const std::optional<std::string> right = PathOfFileURL(b);
  std::error_code error;
  // Compares the files, not the spelling, so two paths to one file through a link match. A file
  // that is missing, or an address that is no file URL, matches nothing.
  return left && right && std::filesystem::exists(*left, error) &&
         std::filesystem::equivalent(*left, *right, error);
}

/// Whether an offline record holds the URL as its review document's, or
/// the path as its local copy: nothing else is opened on the other copy's word.
bool IsOfflineRecordOf(const std::string& url, bool local) {
  bool found = false;
  COfflineRecords& records = COfflineRecords::Get();
  records.EnumerateRecords(
      [&](SXCabinet record) {
        // A local path must match the record's text exactly, while a remote address may also match
        // as another spelling of the same file.
        if (local) {
          found = records.LocalCopyPath(record) == url;
        } else if (const char* remote = gHost.sxExtra->CabinetGetString(record, "remoteURL")) {
          found = url == remote || SameFileURL(url, remote);
        }
        // Returning false ends the enumeration, so a later record cannot overwrite a match.
        return !found;
      },
      OfflineViews::kBoth);
  return found;
}

/// Whether a browser-based review recorded here has its document at the
/// address: the other copy starts such reviews and hands their address.
bool IsBrowserReviewAddress(const std::string& url) {
  // The review may have been recorded by the other copy only moments ago, so the records are
  // brought up to date before the search.
  CWorkflowMgr::CatchUpWithOtherCopies();
  // Both sides are compared in canonical form, so spellings that differ only there still match.
  const std::optional<std::string> wanted = CanonicalDocURL(url);
  if (!wanted) return false;
  bool found = false;
  CWorkflowMgr::GetInstance().EnumWorkflows([&](CWorkflowInfo& info) {
    if (info.GetWorkflowType() == WorkflowType::kBrowser)
      if (const std::optional<std::string> remote = info.GetString("remoteURL"))
        found = CanonicalDocURL(*remote) == wanted;
    return !found;
  });
  return found;
}

/// The program beside the plug-in's folder: <prefix>/bin/verdant.
std::string ApplicationProgram() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&ApplicationProgram), &info) == 0 || info.dli_fname == nullptr)
    return {};
  // Two steps up from the library file give the prefix: /opt/v/lib/p.so leads to
  // /opt/v/bin/verdant. The path is made absolute first because the loader may report a relative
  // one.
  const std::filesystem::path plugin = std::filesystem::absolute(info.dli_fname);
  return (plugin.parent_path().parent_path() / "bin" / "verdant").string();
}

/// Starts the application with the file, as opening it from the desktop
/// would; no shell is involved.
void OpenWithApplication(const std::string& path) {
  const std::string program = ApplicationProgram();
  std::error_code error;
  if (program.empty() || !std::filesystem::exists(program, error))
    RaiseHostError(kErrGeneral, "the program to open the file with is not installed");
  // posix_spawn takes an array of writable strings ended by a null pointer, hence the local
  // copies. The path is one argument, so spaces in it need no quoting.
  std::string name = "verdant";
  std::string argument = path;
  char* argv[] = {name.data(), argument.data(), nullptr};
  pid_t child = 0;
  if (posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, environ) != 0)
    RaiseHostError(kErrGeneral, "the program to open the file with could not be started");
}

void CreateAtIdle(void*) {
  // Unregistered before anything else, so that this runs once even if making the observer fails.
  gHost.verdView->UnregisterIdleProc(&CreateAtIdle, nullptr);
  // An idle procedure: without the observer shared reviews open as plain documents.
  Guarded(false, WarnOnError("watch shared reviews", ""),
          [] { return CSharedCollabObserver::CreateInstance(); });
}

void ClearHandOverList(const char* list) {
  // A null cabinet stands for the emptied list; both readers of the lists call this after they
  // went through the entries.
  WriteBackStoredCabinet(kHandOverSection, list, nullptr);
}

}  // namespace

// ---- the hand-over lists ----

std::vector<std::string> ReadHandOverList(const char* list) {
  std::vector<std::string> texts;
  // This is a copy owned here, so it is destroyed below; reading leaves the stored list as it is,
  // and the caller clears it.
  const SXCabinet cabinet = LoadStoredCabinetCopy(kHandOverSection, list);
  gHost.sxExtra->EnumerateCabinet(
      cabinet,
      [](SXCabinet from, const char* key, SXCabinetEntryType type, void* into) {
        // Entries of another type are passed over, and the enumeration goes on.
        if (type == kCabinetString)
          if (const char* text = gHost.sxExtra->CabinetGetString(from, key))
            static_cast<std::vector<std::string>*>(into)->push_back(text);
        return true;
      },
      &texts);
  gHost.sxExtra->DestroyCabinet(cabinet);
  return texts;
}

void AppendHandOver(const char* list, const std::string& text) {
  const SXCabinet cabinet = LoadStoredCabinetCopy(kHandOverSection, list);
  // The count serves as the next key: a list holding "0" and "1" gets "2". This stays unique
  // because entries are not removed singly, only the whole list is cleared.
  const std::string key = std::to_string(gHost.sxExtra->CabinetCount(cabinet));
  gHost.sxExtra->CabinetPutString(cabinet, key.c_str(), text.c_str());
  const std::int32_t code =
      CatchHostError([&] { WriteBackStoredCabinet(kHandOverSection, list, cabinet); });
  // The error is held back until the cabinet is destroyed, so a failed write does not leak it; the
  // caller still gets the error.
  gHost.sxExtra->DestroyCabinet(cabinet);
  Reraise(code);
}

// ---- life ----

CSharedCollabObserver::CSharedCollabObserver()
    : link_(kInstanceName, kLinkSeconds,
            [this](std::uint32_t id, const std::uint8_t* bytes, std::size_t length,
                   std::uint32_t* reply) {
              // The payload carries its length and need not end in a null character, so the string
              // is built from both.
              HandleMessage(id, std::string(reinterpret_cast<const char*>(bytes), length), reply);
            }) {}

CSharedCollabObserver::~CSharedCollabObserver() {
  // The idle procedures outlive this object unless removed, and each was registered with its
  // document as data, so it is removed with the same pair.
  for (VXDoc doc : closing_) gHost.verdView->UnregisterIdleProc(&CloseDocIdle, doc);
}

bool CSharedCollabObserver::Install() {
  // Start-up answers false for a failed install.
  return Guarded(false, WarnOnError("install the watch on shared reviews", ""), [] {
    if (!gCreated) gHost.verdView->RegisterIdleProc(&CreateAtIdle, nullptr, 0);
    // Kept across calls: once the save operation has been replaced, a later call leaves it alone,
    // while a failed attempt can be tried again.
    static bool replaced = false;
    if (!replaced && IsPresent(gHost.pdModel))
      replaced =
          gHost.support->ReplaceSelector(PDModelHeader(), kPDModelSaveDocSelector,
                                         ToVerdProc(&OnSaveDocWithParams), gHost.extension, 0);
    SetOfflineHandOverHooks({.beginWorkOffline = &BeginWorkOffline,
                             .endWorkOffline = &EndWorkOffline,
                             .handBackOnline = &HandBackOnline});
    return true;
  });
}

bool CSharedCollabObserver::CreateInstance() {
  if (gObserver != nullptr) return true;
  // After DestroyInstance gCreated is still true, so a late call to Get answers null and does not
  // bring the observer back during shutdown.
  if (gCreated) return false;
  gCreated = true;
  // Get may be called before the first idle time; the waiting idle procedure then has nothing left
  // to do.
  gHost.verdView->UnregisterIdleProc(&CreateAtIdle, nullptr);
  // Set before the lists are processed below, since opening a document there can come back through
  // Get, which must find this observer.
  gObserver = new CSharedCollabObserver();
  CWorkflowMgr::GetInstance().AddObserver(gObserver);
  if (CVXCollabMgr* mgr = CVXCollabMgr::Get()) mgr->AddObserver(gObserver);
  COfflineRecords::Get().AddObserver(gObserver);
  // An invitation that waited for its document tells the other copy it is open here.
  SetInviteOpenedNotice([](const std::string& url) { NotifyGoOnlineDone(PercentDecoded(url)); });
  // Each copy reads the list the other one writes: the external window takes online addresses, the
  // application takes offline paths. This comes last, when the observer is already registered
  // everywhere.
  if (ExternalMode()) {
    gObserver->ProcessGoOnlineURLs();
  } else {
    gObserver->ProcessGoOfflinePaths();
  }
  return true;
}

bool CSharedCollabObserver::DestroyInstance() {
  // The hooks go first, so that no offline step calls in while the observer is taken down.
  SetOfflineHandOverHooks({});
  SetInviteOpenedNotice(nullptr);
  if (gObserver == nullptr) return true;
  if (CWorkflowMgr::HasInstance()) CWorkflowMgr::GetInstance().RemoveObserver(gObserver);
  if (CVXCollabMgr* mgr = CVXCollabMgr::Get()) mgr->RemoveObserver(gObserver);
  COfflineRecords::Get().RemoveObserver(gObserver);
  // gObserver is already null when the destructor runs, so a callback during it finds no observer
  // instead of a half-destroyed one.
  delete std::exchange(gObserver, nullptr);  // the link says goodbye
  return true;
}

CSharedCollabObserver* CSharedCollabObserver::Get() {
  CreateInstance();
  return gObserver;
}

// ---- telling the other copy ----

void CSharedCollabObserver::OnWorkflowsChanged() {
  // The reload guard keeps a change that came from the other copy from being sent back; the flush
  // guard stops a second entry if flushing itself reports a change.
  if (workflowReloadGuard_ != 0 || workflowFlushGuard_ != 0) return;
  const StGuard flushing(workflowFlushGuard_);
  // The other copy reads the file: it must hold the change first. Neither a failed write nor a copy
  // that went away is this change's failure.
  WarnOfHostError("tell the other copy of the program of changed review records", "", [&] {
    CWorkflowMgr::GetInstance().Flush();
    if (link_.IsConnected()) link_.SendSignal(kWorkflowsChangedMessage);
  });
}

void CSharedCollabObserver::OnDefaultStoreChanged() {
  CVXCollabMgr* mgr = CVXCollabMgr::Get();
  if (storeGuard_ != 0 || mgr == nullptr || !link_.IsConnected()) return;
  const std::string kind = mgr->StoreKinds().DefaultKind();
  link_.Send(kDefaultStoreMessage, kind.data(), kind.size());
}

void CSharedCollabObserver::OnStoreSettingsChanged(const std::string& kind) {
  CVXCollabMgr* mgr = CVXCollabMgr::Get();
  if (storeGuard_ != 0 || mgr == nullptr || !link_.IsConnected()) return;
  // The kind and its settings travel as one text, split by ApplyStoreChange at the first colon.
  // Settings may therefore hold colons, but a kind may not.
  const std::string text = kind + ":" + mgr->StoreKinds().Settings(kind).value_or("");
  link_.Send(kStoreSettingsMessage, text.data(), text.size());
}

void CSharedCollabObserver::OnOfflineRecordChanged(const std::string& text) {
  if (offlineGuard_ != 0) return;
  // The other copy reloads the records from storage when the message comes, so they must be
  // written before it is sent.
  COfflineRecords::Get().Flush();
  if (link_.IsConnected()) link_.Send(kOfflineRecordMessage, text.data(), text.size());
}

// True means the other copy was connected, not that it took the request: a failed send also gives
// true, with a reply of 0. False means the text now waits in the stored list.
bool CSharedCollabObserver::SendOrQueue(const char* list, const std::string& text, std::uint32_t id,
                                        std::uint32_t* reply) {
  *reply = 0;
  if (link_.IsConnected()) {
    if (link_.SendWithReply(id, text.data(), text.size(), reply) != kMessageOK) *reply = 0;
    return true;
  }
  AppendHandOver(list, text);
  return false;
}

// ---- hearing the other copy ----

void CSharedCollabObserver::HandleMessage(std::uint32_t id, const std::string& text,
                                          std::uint32_t* reply) {
  switch (id) {
    case kWorkflowsChangedMessage:
      ReloadWorkflows();
      return;
    case kDefaultStoreMessage:
    case kStoreSettingsMessage:
      ApplyStoreChange(id, text);
      return;
    case kOfflineRecordMessage:
      OnRemoteOfflineRecordChanged();
      return;
    case kOpenOnlineMessage:
      // Opening is put off until this request has been answered, because the sender waits only a
      // few seconds for its reply.
      if (const std::string url = PercentDecoded(text); !url.empty())
        gHost.verdViewUI->PostDeferredCall(
            [](void* data) {
              // Takes over the string allocated below, so it is freed also when the observer is
              // gone by the time this runs.
              std::unique_ptr<std::string> queued(static_cast<std::string*>(data));
              Guarded(false, ReportToUser, [&] {
                if (gObserver != nullptr) gObserver->OpenOnlineURL(*queued);
                return true;
              });
            },
            new std::string(url));
      return;
    case kOpenedOnlineMessage:
    case kOpenedOfflineMessage:
      ClosePendingDoc(text);
      return;
    // Handled at once, unlike the online case, because the sender closes its window only on this
    // reply.
    case kOpenOfflineMessage:
      *reply = OpenOfflinePath(text, true) ? kOpenedOfflineMessage : 0;
      return;
    default:
      return;  // a request of a later version: nothing to do
  }
}

void CSharedCollabObserver::ReloadWorkflows() {
  const StGuard reloading(workflowReloadGuard_);
  WarnOfHostError("read the review records again", "",
                  [] { CWorkflowMgr::GetInstance().Reload(); });
}

void CSharedCollabObserver::ApplyStoreChange(std::uint32_t id, const std::string& text) {
  CVXCollabMgr* mgr = CVXCollabMgr::Get();
  if (mgr == nullptr) return;
  std::int32_t code = 0;
  {
    const StGuard applying(storeGuard_);
    code = CatchHostError([&] {
      if (id == kDefaultStoreMessage) {
        mgr->SetDefaultStoreKind(text);
        return;
      }
      const std::size_t colon = text.find(':');
      // With "folder:/srv/a:b" the kind is "folder" and the settings are "/srv/a:b". A text
      // without a colon changes nothing.
      if (colon != std::string::npos)
        mgr->SetStoreSettings(text.substr(0, colon), text.substr(colon + 1));
    });
  }
  // Raised again only after the guard's scope has ended, so an error cannot leave storeGuard_ up
  // and silence later changes.
  Reraise(code);
}

void CSharedCollabObserver::OnRemoteOfflineRecordChanged() {
  // Covers the whole reload, so records reported as changed by it are not announced to the copy
  // they came from. The message's text is not needed for this.
  const StGuard applying(offlineGuard_);
  COfflineRecords::Get().Reload();
}

// ---- going online: the application hands a document to the external window ----

void CSharedCollabObserver::GoOnline(VXDoc doc, const std::string& url) {
  // Noted before sending, so that the report of the opened document finds it. The address is kept
  // unescaped because the report carries it that way. Without a document there is nothing to close
  // later.
  if (doc != nullptr) pending_.push_back({url, doc});
  std::uint32_t reply = 0;
  // An address that already holds escapes survives the trip: "a%20b" is sent as "a%2520b", and the
  // receiver's single decoding gives "a%20b" again.
  SendOrQueue(kGoOnlineList, PercentEscaped(url), kOpenOnlineMessage, &reply);
}

void CSharedCollabObserver::BeginOnlineSave() {
  if (CSharedCollabObserver* observer = Get()) ++observer->onlineSaveCount_;
}

void CSharedCollabObserver::EndOnlineSave() {
  // An end without its beginning is ignored, since a negative count would upset the next bracket.
  if (CSharedCollabObserver* observer = Get();
      observer != nullptr && observer->onlineSaveCount_ > 0)
    --observer->onlineSaveCount_;
}

bool CSharedCollabObserver::GoOnlineURL(const std::string& url) {
  CSharedCollabObserver* observer = Get();
  if (observer == nullptr || !observer->link_.IsConnected()) return false;
  observer->GoOnline(nullptr, url);
  return true;
}

void CSharedCollabObserver::SetOnlineAddressOpener(OnlineAddressOpener opener) {
  gAddressOpener = opener;
}

void CSharedCollabObserver::NotifyGoOnlineDone(const std::string& url) {
  CSharedCollabObserver* observer = Get();
  if (observer != nullptr && observer->link_.IsConnected())
    observer->link_.Send(kOpenedOnlineMessage, url.data(), url.size());
}

bool CSharedCollabObserver::HandBackOnline(PDDoc local, const std::string& onlineURL) {
  CSharedCollabObserver* observer = Get();
  if (observer == nullptr || !observer->link_.IsConnected()) return false;
  COfflineRecords::Get().Flush();  // the other copy reads the copy's record
  observer->GoOnline(gHost.verdView->DocOfPDDoc(local), onlineURL);
  return true;
}

void CSharedCollabObserver::ProcessGoOnlineURLs() {
  for (const std::string& text : ReadHandOverList(kGoOnlineList)) {
    const bool utf16 = text.size() >= 2 && static_cast<unsigned char>(text[0]) == 0xFE &&
                       static_cast<unsigned char>(text[1]) == 0xFF;
    // Entries that start with the UTF-16 byte order mark FE FF, or hold no "://", are not escaped
    // addresses of the kind GoOnline stores, and are skipped.
    if (utf16 || text.find("://") == std::string::npos) continue;
    if (const std::string url = PercentDecoded(text); !url.empty()) OpenOnlineURL(url);
  }
  // Drops the skipped entries too, so the next start does not meet them again.
  ClearHandOverList(kGoOnlineList);
}

void CSharedCollabObserver::OpenOnlineURL(const std::string& url) {
  COfflineRecords& records = COfflineRecords::Get();
  {
    // The guard ends with this block, before the comments are imported, so record changes made by
    // the import are still told to the other copy.
    const StGuard applying(offlineGuard_);
    records.Reload();
  }
  const std::optional<std::string> path = PathOfFileURL(url);
  if (!path || !IsOfflineRecordOf(url, false)) {
    // The document of a browser-based review the other copy started opens
    // here; nothing else is opened on its word.
    if (gAddressOpener != nullptr && IsBrowserReviewAddress(url)) gAddressOpener(url);
    return;
  }
  const PDDoc doc = gHost.verdView->OpenDocAtPath(path->c_str());
  // No report goes out here, so the other copy keeps its document open.
  if (doc == nullptr) return;
  InviteOnDocOpened(doc);  // an invitation may wait for it
  // The local copy's comments come back with it, and stay: the review
  // document is saved with them, as going back online saves it.
  if (records.ImportFromOffline(doc, true))
    if (const VXDoc shown = gHost.verdView->DocOfPDDoc(doc)) gHost.verdView->SaveDocument(shown);
  NotifyGoOnlineDone(url);
}

// ---- working offline: the external window hands its document to the application ----

void CSharedCollabObserver::BeginWorkOffline() {
  // Only the external window hands its offline copy to the application;
  // the application keeps the copy it saved.
  if (!ExternalMode()) return;
  CSharedCollabObserver* observer = Get();
  if (observer == nullptr) return;
  // Only the outermost call clears what an earlier bracket left; a nested one must keep the path
  // already noted.
  if (observer->workOfflineCount_++ == 0) {
    observer->goOfflinePending_ = false;
    observer->goOfflinePath_.clear();
    observer->goOfflineDoc_ = nullptr;
  }
}

void CSharedCollabObserver::EndWorkOffline() {
  CSharedCollabObserver* observer = Get();
  // In the application the count stays 0, because BeginWorkOffline returns early there, so this
  // call does nothing.
  if (observer == nullptr || observer->workOfflineCount_ == 0) return;
  if (--observer->workOfflineCount_ == 0) observer->ProcessPendingGoOffline();
}

void CSharedCollabObserver::ProcessPendingGoOffline() {
  if (!goOfflinePending_) return;
  COfflineRecords::Get().Flush();
  std::uint32_t reply = 0;
  const bool connected = SendOrQueue(kGoOfflineList, goOfflinePath_, kOpenOfflineMessage, &reply);
  // The document stays open here, and the noted path is cleared by the next outermost
  // BeginWorkOffline.
  if (connected && reply != kOpenedOfflineMessage) return;  // the other copy could not open it
  if (connected) {
    ScheduleClose(goOfflineDoc_);
  } else {
    // The path is already in the stored list. The application started next reads it and sends
    // kOpenedOfflineMessage, and ClosePendingDoc then finds this entry.
    pending_.push_back({goOfflinePath_, goOfflineDoc_});
    OpenWithApplication(goOfflinePath_);
  }
  goOfflinePending_ = false;
}

bool CSharedCollabObserver::OpenOfflinePath(const std::string& path, bool fromMessage) {
  {
    const StGuard applying(offlineGuard_);
    COfflineRecords::Get().Reload();
  }
  if (!fromMessage) {
    // The application was started with the file: it is open already.
    if (link_.IsConnected()) link_.Send(kOpenedOfflineMessage, path.data(), path.size());
    return true;
  }
  if (!IsOfflineRecordOf(path, true)) return false;  // only an offline copy is taken
  // A host error becomes false, so the reply is 0 and the external window keeps its document.
  return CatchHostError([&] { gHost.verdView->OpenDocAtPath(path.c_str()); }) == 0;
}

void CSharedCollabObserver::ProcessGoOfflinePaths() {
  for (const std::string& path : ReadHandOverList(kGoOfflineList)) OpenOfflinePath(path, false);
  ClearHandOverList(kGoOfflineList);
}

// ---- closing what was handed over ----

void CSharedCollabObserver::ClosePendingDoc(const std::string& text) {
  for (auto entry = pending_.begin(); entry != pending_.end(); ++entry) {
    const bool fileURLs = entry->url.starts_with("file://") && text.starts_with("file://");
    // An entry holds either an address or a plain path. Two file URLs are compared as files;
    // otherwise equal text is enough, or else both are taken as paths and compared as files.
    const bool same = fileURLs ? SameFileURL(entry->url, text)
                               : entry->url == text ||
                                     SameFileURL(FileURLOfPath(entry->url), FileURLOfPath(text));
    if (!same) continue;
    ScheduleClose(entry->doc);
    pending_.erase(entry);
    // Erasing invalidates the iterator, so the loop must end here; one report closes one document.
    return;
  }
}

void CSharedCollabObserver::ScheduleClose(VXDoc doc) {
  if (doc == nullptr) return;
  closing_.push_back(doc);
  // Closing waits for idle time because the callers are still in the middle of a message or of
  // ending an offline save.
  gHost.verdView->RegisterIdleProc(&CloseDocIdle, doc, 0);
}

void CSharedCollabObserver::CloseDocIdle(void* data) {
  const auto doc = static_cast<VXDoc>(data);
  gHost.verdView->UnregisterIdleProc(&CloseDocIdle, data);
  // The procedure is already unregistered, so the destructor must not find the document in
  // closing_ any more.
  if (gObserver != nullptr) std::erase(gObserver->closing_, doc);
  // An idle procedure: a window that cannot be closed stays open for the user.
  Guarded(false, WarnOnError("close the window of a review document", ""), [&] {
    // Only a document that is still open: the user may have closed it first.
    struct Search {
      VXDoc doc;
      bool open;
    } search{doc, false};
    gHost.verdView->EnumDocs(
        [](VXDoc shown, void* into) {
          auto* s = static_cast<Search*>(into);
          // Only the handle's value is compared; a document closed in the meantime is not touched.
          s->open = s->open || shown == s->doc;
          return !s->open;
        },
        &search);
    if (search.open) gHost.verdView->CloseDocWindow(doc);
    return true;
  });
}

// ---- saves ----

void CSharedCollabObserver::OnSaveDocWithParams(PDDoc doc, const PDDocSaveParams* params) {
  const auto previous =
      FromVerdProc<void(PDDoc, const PDDocSaveParams*)>(gHost.support->CallReplaced(
          PDModelHeader(), kPDModelSaveDocSelector, ToVerdProc(&OnSaveDocWithParams)));
  if (previous == nullptr)
    RaiseHostError(kErrGeneral, "the save operation this one replaced is gone");
  // The real save runs first, so an error it raises leaves before FollowSave and a failed save is
  // not handed over.
  previous(doc, params);
  if (gObserver != nullptr) gObserver->FollowSave(doc, params);
}

void CSharedCollabObserver::FollowSave(PDDoc doc, const PDDocSaveParams* params) {
  const VXDoc shown = gHost.verdView->DocOfPDDoc(doc);
  if (shown == nullptr || params == nullptr || params->path == nullptr) return;
  // A save while a browser-based review starts is its upload: the review's
  // address is handed over once the start is over, not each file saved.
  if (onlineSaveCount_ > 0) return;
  // Only saves directly in the outermost bracket count, and the last one wins: at count 1 the path
  // is noted, at count 2, inside a nested bracket, it is not.
  if (workOfflineCount_ == 1 && *params->path != '\0') {
    goOfflinePending_ = true;
    goOfflinePath_ = params->path;
    goOfflineDoc_ = shown;
  }
}

}  // namespace vidadi
