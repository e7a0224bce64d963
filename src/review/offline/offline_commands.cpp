#include "review/offline/offline_commands.h"

#include <array>
#include <cctype>
#include <filesystem>
#include <optional>

#include "core/geometry/temp_file_path.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "core/text/string_resources.h"
#include "core/warnings/warning_channel.h"
#include "review/collab/collab_mgr.h"
#include "review/offline/doc_id_saver.h"
#include "review/offline/offline_records.h"
#include "review/offline/review_scripts.h"
#include "review/workflow/doc_identifiers.h"
#include "review/workflow/workflow_mgr.h"
#include "string_ids.h"
#include "ui/menus/menu_builders.h"
#include "ui/menus/menu_holds.h"
#include "verd_alert.h"
#include "verd_file_dialogs.h"
#include "verd_menus.h"

namespace vidadi {

namespace {

constexpr const char* kCommentsMenu = "Vidadi:TopLevelMenuComments";
constexpr const char* kWorkOfflineItem = "Vidadi:WorkOffline";
constexpr const char* kGoBackOnlineItem = "Vidadi:GoBackOnline";
constexpr const char* kArchiveItem = "Vidadi:SaveAnArchiveCopy";
constexpr const char* kArchiveShownKey = "Vidadi:SaveArchiveCopy";
constexpr std::size_t kTitleBytes = 256;

std::string Localized(StringId id) {
  std::array<char, kTitleBytes> buffer{};
  return CopyLocalizedString(id, buffer.data(), buffer.size());
}

PDDoc FrontDoc() {
  const VXDoc front = gHost.verdView->GetActiveDoc();
  return front == nullptr ? nullptr : gHost.verdView->PDDocOfDoc(front);
}

/// A review document: it has a review record or a bound comment store.
bool IsReviewDoc(PDDoc doc) {
  if (doc == nullptr) return false;
  const CVXCollabMgr* collab = CVXCollabMgr::Get();
  return CWorkflowMgr::GetInstance().FindWorkflowInfo(doc, false) != nullptr ||
         (collab != nullptr && collab->HasStoreForDoc(doc));
}

/// Keeps the document's "changed" mark across a save of a copy.
class StNeedsSaveKept {
 public:
  explicit StNeedsSaveKept(PDDoc doc)
      : doc_(doc), was_((gHost.pdModel->DocFlags(doc) & kPDDocNeedsSave) != 0) {}
  ~StNeedsSaveKept() {
    WarnOfHostError("keep the document's mark of unsaved changes", doc_, [&] {
      if (was_)
        gHost.pdModel->SetDocFlags(doc_, kPDDocNeedsSave);
      else
        gHost.pdModel->ClearDocFlags(doc_, kPDDocNeedsSave);
    });
  }
  StNeedsSaveKept(const StNeedsSaveKept&) = delete;
  StNeedsSaveKept& operator=(const StNeedsSaveKept&) = delete;

 private:
  PDDoc doc_;
  bool was_;
};

void SaveCopy(PDDoc doc, const std::string& path) {
  const PDDocSaveParams params{sizeof(PDDocSaveParams), kPDSaveCopy, path.c_str()};
  gHost.pdModel->SaveDocWithParams(doc, &params);
}

/// The copy as it stands, written to a file of its own beside the temporary
/// files for as long as the object lives: what a batch run goes back online
/// with, since it saves its document only where it is told to.
class UnsavedCopy {
 public:
  explicit UnsavedCopy(PDDoc doc) {
    SXFileSys fileSys = nullptr;
    const SXPath made = MakeTempFilePathWithExtension('p', fileSys);
    if (made == nullptr)
      RaiseHostError(kErrGeneral,
                     "no temporary file could be made for the offline copy's comments");
    char* text = gHost.support->PathToCString(fileSys, made);
    path_ = text;
    gHost.support->Free(text);
    gHost.support->ReleasePath(fileSys, made);
    SaveCopy(doc, path_);
  }
  ~UnsavedCopy() {
    std::error_code ignored;  // a snapshot left behind is only a temporary file
    std::filesystem::remove(path_, ignored);
  }
  UnsavedCopy(const UnsavedCopy&) = delete;
  UnsavedCopy& operator=(const UnsavedCopy&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

/// Whether the document is the active one yet no window shows it: a batch
/// run's document while a command of the run works on it.
bool IsActiveBatchRunDoc(PDDoc doc) {
  const VXDoc active = gHost.verdView->GetActiveDoc();
  return active != nullptr && gHost.verdView->PageViewOfDoc(active) == nullptr &&
         gHost.verdView->PDDocOfDoc(active) == doc;
}

/// The path the user chose for a copy, or empty when they cancelled.
std::string AskSavePath(const std::string& proposed, StringId title) {
  const std::string titleText = Localized(title);
  const std::string caption = Localized(IDS_PDF_FILES);
  const VerdFileType type{"pdf", 0};
  const VerdFileFilter filter{caption.c_str(), &type, 1};
  VerdSaveFileDialogDesc desc{};
  desc.size = sizeof desc;
  desc.flags = kVerdSaveDialogConfirmReplace;
  desc.title = titleText.c_str();
  desc.initialFileName = proposed.c_str();
  desc.filters = &filter;
  desc.filterCount = 1;
  const SXPath chosen = gHost.verdViewUI->SaveFileDialog(&desc);
  if (chosen == nullptr) return {};
  const SXFileSys fs = gHost.support->DefaultFileSystem();
  char* text = gHost.support->PathToCString(fs, chosen);
  std::string path = text;
  gHost.support->Free(text);
  gHost.support->ReleasePath(fs, chosen);
  return path;
}

void ShowMessage(PDDoc doc, StringId message, std::int32_t icon, const char* dontShowKey);

void Tell(PDDoc doc, StringId message, std::int32_t icon, const char* dontShowKey) {
  // The work is done (or refused) already; a message that cannot be shown changes nothing of it.
  Guarded(false, WarnOnError("show a message of the offline copy", doc), [&] {
    ShowMessage(doc, message, icon, dontShowKey);
    return true;
  });
}

void ShowMessage(PDDoc doc, StringId message, std::int32_t icon, const char* dontShowKey) {
  const CHostText text(message);
  const CHostText ok(IDS_OK);
  VerdAlertRecord alert{};
  alert.size = sizeof alert;
  alert.parent = doc == nullptr ? nullptr : gHost.verdView->DocOfPDDoc(doc);
  alert.iconType = icon;
  alert.message = text.get();
  alert.buttons[0].shown = 1;
  alert.buttons[0].text = ok.get();
  if (dontShowKey != nullptr) {
    if (gHost.verdView->GetDontShowAgain(dontShowKey) != 0) return;
    alert.checkBoxShown = 1;
  }
  gHost.verdView->ShowAlert(&alert);
  if (dontShowKey != nullptr && alert.checkBoxChecked != 0)
    gHost.verdView->PutDontShowAgain(dontShowKey, 1);
}

struct FoundDoc {
  std::string idString;
  PDDoc doc = nullptr;
};

bool MatchOpenDoc(VXDoc doc, void* data) {
  auto& found = *static_cast<FoundDoc*>(data);
  const PDDoc pd = gHost.verdView->PDDocOfDoc(doc);
  if (pd != nullptr && GetDocIDString(pd) == found.idString) {
    found.doc = pd;
    return false;
  }
  return true;
}

// ---- menu items ----

template <typename Body>
void RunItem(Body&& body) {
  Guarded(
      0, [](std::int32_t error) { gHost.verdViewUI->ReportErrorCode(error); },
      [&] {
        body();
        return 0;
      });
}

void WorkOffline(void*) {
  RunItem([] {
    const PDDoc doc = FrontDoc();
    if (doc == nullptr) return;
    const std::string proposed = DocFileNameText(doc);
    for (;;) {
      const std::string path = AskSavePath(proposed, IDS_WORK_OFFLINE);
      if (path.empty()) return;
      const std::optional<std::string> key = DocIDStringOfURL("file://" + path);
      // The review document itself, or another review's, is no place for it.
      if (key && (GetDocIDString(doc) == key ||
                  CWorkflowMgr::GetInstance().FindWorkflowInfoByID(*key) != nullptr)) {
        Tell(doc, IDS_FILE_IS_ALREADY_A_REVIEW, kVerdAlertNote, nullptr);
        continue;
      }
      SaveOfflineCopyAt(doc, path);
      return;
    }
  });
}

void SaveArchiveCopy(void*) {
  RunItem([] {
    const PDDoc doc = FrontDoc();
    if (doc == nullptr) return;
    CHostText proposed(DocFileNameText(doc).c_str(), HostTextForm::kUnicode, kUnicodeUTF8);
    proposed.ReplaceAll(CHostText(IDS_SHARED_REVIEW_FILE_REVIEW),
                        CHostText(IDS_SHARED_REVIEW_FILE_ARCHIVE));
    std::size_t count = 0;
    const char* bytes =
        proposed.GetBytesWithEncodingArg(&count, HostTextForm::kUnicode, kUnicodeUTF8);
    const std::string path =
        AskSavePath(std::string(bytes, count), IDS_SHARED_REVIEW_SAVE_ARCHIVE_COPY_MENUITEM);
    if (path.empty()) return;
    if (SaveArchiveCopyAt(doc, path) == 0)
      Tell(doc, IDS_SHARED_REVIEW_SAVE_ARCHIVE_COPY_DLG_MSG, kVerdAlertNote, kArchiveShownKey);
  });
}

void BackOnline(void*) {
  RunItem([] {
    if (const PDDoc doc = FrontDoc()) GoBackOnline(doc);
  });
}

bool CanTakeOffline(void*) {
  // An enable procedure answers: the item is greyed.
  return Guarded(false, [] {
    const PDDoc doc = FrontDoc();
    std::uint32_t flags = 0;
    return IsReviewDoc(doc) && COfflineRecords::Get().FindRecord(doc, false, &flags) == nullptr;
  });
}

bool CanArchive(void*) {
  // An enable procedure answers: the item is greyed.
  return Guarded(false, [] { return IsReviewDoc(FrontDoc()); });
}

bool IsLocalCopy(void*) {
  // A check-mark procedure answers: no mark.
  return Guarded(false, [] {
    std::uint32_t flags = 0;
    const PDDoc doc = FrontDoc();
    return doc != nullptr && COfflineRecords::Get().FindRecord(doc, false, &flags) != nullptr &&
           (flags & kMatchIDString) != 0;
  });
}

/// Who the review document's comments are signed by and what that reviewer
/// may do, read before the copy is saved: the save gives the document new
/// identifiers for a moment, and its review is not found by them.
struct ReviewIdentity {
  CHostText user;
  bool privateAllowed = false;
  bool admin = false;
  bool auditTrail = false;
};

ReviewIdentity ReviewIdentityOf(PDDoc doc) {
  ReviewIdentity identity;
  const CVXCollabMgr* mgr = CVXCollabMgr::Get();
  if (mgr == nullptr) return identity;
  identity.user = mgr->GetUserName(doc);
  identity.privateAllowed = mgr->ArePrivateVidadiAllowed(doc);
  identity.admin = mgr->HasAdminPrivileges(doc);
  identity.auditTrail = mgr->ShowsBasicAuditTrail(doc);
  return identity;
}

/// Writes the identity into the record the review document was just taken
/// offline with: the copy answers so until it goes back online.
void KeepReviewIdentity(COfflineRecords& records, PDDoc doc, const ReviewIdentity& identity) {
  std::uint32_t flags = 0;
  const SXCabinet record = records.FindRecord(doc, true, &flags);
  if (identity.user.IsEmpty() || record == nullptr || (flags & kMatchIDString) == 0) return;
  gHost.sxExtra->CabinetPutText(record, kOfflineUserNameKey,
                                gHost.sxExtra->DuplicateText(identity.user.get()));
  gHost.sxExtra->CabinetPutBool(record, kOfflinePrivateAllowedKey, identity.privateAllowed);
  gHost.sxExtra->CabinetPutBool(record, kOfflineAdminKey, identity.admin);
  gHost.sxExtra->CabinetPutBool(record, kOfflineAuditTrailKey, identity.auditTrail);
  records.Flush();
}

}  // namespace

namespace {
OfflineHandOverHooks gHandOver;
}  // namespace

void SetOfflineHandOverHooks(const OfflineHandOverHooks& hooks) { gHandOver = hooks; }

void WorkOfflineOnFront() { WorkOffline(nullptr); }
void GoBackOnlineOnFront() { BackOnline(nullptr); }
void SaveArchiveCopyOnFront() { SaveArchiveCopy(nullptr); }

std::string DocFileNameText(PDDoc doc) {
  const std::optional<std::string> url = DocFileURL(doc);
  if (!url) return {};
  const std::string path = PathOfFileURL(*url).value_or("");
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::int32_t SaveOfflineCopyAt(PDDoc doc, const std::string& path) {
  COfflineRecords& records = COfflineRecords::Get();
  const ReviewIdentity identity = ReviewIdentityOf(doc);
  const StNeedsSaveKept changed(doc);
  const DocIdSaver ids(doc);
  records.BeginGoingOffline();
  CWorkflowMgr::GetInstance().BeginSaveBypass();
  if (gHandOver.beginWorkOffline != nullptr) gHandOver.beginWorkOffline();
  const std::int32_t error = CatchHostError([&] {
    if (ShouldRenewDocIds(doc)) RenewDocIds(doc);
    SaveCopy(doc, path);
  });
  CWorkflowMgr::GetInstance().EndSaveBypass();
  records.EndGoingOffline();
  if (error == 0) KeepReviewIdentity(records, doc, identity);
  // The copy may go to the application now: its record is written first.
  if (gHandOver.endWorkOffline != nullptr)
    if (const std::int32_t handed = CatchHostError([] { gHandOver.endWorkOffline(); });
        handed != 0 && error == 0)
      gHost.verdViewUI->ReportErrorCode(handed);
  if (error != 0) gHost.verdViewUI->ReportErrorCode(error);
  return error;
}

std::int32_t SaveArchiveCopyAt(PDDoc doc, const std::string& path) {
  const StNeedsSaveKept changed(doc);
  const DocIdSaver ids(doc);
  std::int32_t error = 0;
  {
    const StReviewScriptsSetAside scripts(doc);
    if (!scripts.ok()) {
      Tell(doc, IDS_OFFLINE_SCRIPTS_NOT_REMOVED, kVerdAlertStop, nullptr);
      return kErrGeneral;
    }
    error = CatchHostError([&] {
      if (ShouldRenewDocIds(doc)) RenewDocIds(doc);
      SaveCopy(doc, path);
    });
  }
  if (error != 0) gHost.verdViewUI->ReportErrorCode(error);
  return error;
}

bool GoBackOnline(PDDoc local, bool batchRunDoc) {
  COfflineRecords& records = COfflineRecords::Get();
  std::uint32_t flags = 0;
  const SXCabinet record = records.FindRecord(local, false, &flags);
  if (record == nullptr || (flags & kMatchIDString) == 0) return false;
  const char* url = gHost.sxExtra->CabinetGetString(record, "remoteURL");
  const std::string onlinePath = PathOfFileURL(url == nullptr ? "" : url).value_or("");
  // The local copy's own changes are saved first: they are what goes back.
  // A batch run's go back as the open copy holds them.
  const VXDoc window = gHost.verdView->DocOfPDDoc(local);
  if (!batchRunDoc && window == nullptr) batchRunDoc = IsActiveBatchRunDoc(local);
  const std::optional<UnsavedCopy> unsaved =
      batchRunDoc ? std::make_optional<UnsavedCopy>(local) : std::nullopt;
  if (!unsaved && (gHost.pdModel->DocFlags(local) & kPDDocNeedsSave) != 0)
    if (window == nullptr || !gHost.verdView->SaveDocument(window)) return false;
  const std::string copyFile = unsaved ? unsaved->path() : std::string();
  records.SetWarningState(local, records.GetWarningState(local) | kOfflineWentBackOnline);
  // The other running copy shows the review document: it takes the comments
  // in, from the copy's file (so not for a batch run's unsaved copy).
  if (!unsaved && gHandOver.handBackOnline != nullptr && url != nullptr &&
      gHandOver.handBackOnline(local, url))
    return true;
  FoundDoc found{url == nullptr ? "" : DocIDStringOfURL(url).value_or(""), nullptr};
  gHost.verdView->EnumDocs(&MatchOpenDoc, &found);
  bool imported = false;
  if (found.doc != nullptr) {
    imported = records.ImportFromOffline(found.doc, true, copyFile);
  } else if (!onlinePath.empty()) {
    PDDoc online = nullptr;
    // A document that does not open is told below as missing; the log says why.
    WarnOfHostError("open the review's document to take the offline comments in", onlinePath,
                    [&] { online = gHost.forms->OpenDocFile(onlinePath.c_str()); });
    if (online != nullptr) {
      const std::int32_t error = CatchHostError([&] {
        imported = records.ImportFromOffline(online, true, copyFile);
        if (imported) gHost.forms->SaveDocFile(online, onlinePath.c_str());
      });
      gHost.pdModel->CloseDoc(online);
      Reraise(error);
    }
  }
  if (SXCabinet still = records.FindRecord(local, false, &flags)) {
    gHost.sxExtra->CabinetPutInt(
        still, "localWarningState",
        gHost.sxExtra->CabinetGetInt(still, "localWarningState", 0) & ~kOfflineWentBackOnline);
    records.Flush();
  }
  Tell(local, imported ? IDS_OFFLINE_BACK_ONLINE_DONE : IDS_OFFLINE_ONLINE_COPY_MISSING,
       imported ? kVerdAlertNote : kVerdAlertCaution, nullptr);
  return imported;
}

bool CreateOfflineMenuItems() {
  // Start-up answers false; the menu goes without the items.
  return Guarded(false, WarnOnError("add the offline items to the Comments menu", ""), [] {
    const VerdViewTable& view = *gHost.verdView.table;
    const StMenuHold menu(view.AcquireMenuByName(view.GetMenubar(), kCommentsMenu));
    if (menu.get() == nullptr) return false;
    AddMenuSeparator(menu.get(), kVerdMenuEnd);
    AddMenuItem(menu.get(), kWorkOfflineItem, IDS_WORK_OFFLINE,
                {.execute = &WorkOffline, .enable = &CanTakeOffline}, nullptr, kVerdMenuEnd,
                nullptr);
    AddMenuItem(menu.get(), kGoBackOnlineItem, IDS_GO_ONLINE_LABEL_TEXT,
                {.execute = &BackOnline, .enable = &IsLocalCopy}, nullptr, kVerdMenuEnd, nullptr);
    AddMenuItem(menu.get(), kArchiveItem, IDS_SHARED_REVIEW_SAVE_ARCHIVE_COPY_MENUITEM,
                {.execute = &SaveArchiveCopy, .enable = &CanArchive}, nullptr, kVerdMenuEnd,
                nullptr);
    // Saves pass through the registry from the start.
    COfflineRecords::FollowSaves();
    return true;
  });
}

bool DestroyOfflineRecords() { return COfflineRecords::Destroy(); }

}  // namespace vidadi
