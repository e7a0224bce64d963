// The folder store's init and sync as steps that hand on to one another:
// the folder answers each step at once (a folder of the disk, or a caller
// that waits) or in a later idle turn (a server's folder in the
// background), and the same steps serve both.
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "core/geometry/doc_flags_saver.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/text/utf16_text.h"
#include "core/warnings/warning_channel.h"
#include "review/collab/collab_mgr.h"
#include "review/fdf/fdf_comment_import.h"
#include "review/store/folder_alerts.h"
#include "review/store/folder_progress.h"
#include "review/store/fs_comment_store.h"
#include "review/store/local_review_folder.h"
#include "review/store/reviewer_file_names.h"
#include "string_ids.h"
#include "verd_files.h"

namespace vidadi {

namespace {

constexpr const char kFolderNoticeName[] = "folderinfo.txt";

/// While the store changes the document from an idle turn, the changes are
/// the store's, not the user's: the review does not take them for unsent.
class StStoreChanges {
 public:
  explicit StStoreChanges(PDDoc doc) : doc_(doc), mgr_(CVXCollabMgr::Get()) {
    if (mgr_ != nullptr) mgr_->EnterStoreCall(doc_);
  }
  ~StStoreChanges() {
    if (mgr_ != nullptr) mgr_->LeaveStoreCall(doc_);
  }
  StStoreChanges(const StStoreChanges&) = delete;
  StStoreChanges& operator=(const StStoreChanges&) = delete;

 private:
  PDDoc doc_;
  CVXCollabMgr* mgr_;
};

/// The documents whose folder store has work under way, and how much.
std::map<PDDoc, int>& Working() {
  static std::map<PDDoc, int> working;
  return working;
}

/// Counts its document as working while it lives.
class StWorking {
 public:
  explicit StWorking(PDDoc doc) : doc_(doc) { ++Working()[doc_]; }
  ~StWorking() {
    if (--Working()[doc_] <= 0) Working().erase(doc_);
  }
  StWorking(const StWorking&) = delete;
  StWorking& operator=(const StWorking&) = delete;

 private:
  PDDoc doc_;
};

/// What the folder's notice says: the reviewed document's address; empty
/// when the document has none.
std::string NoticeText(PDDoc doc) {
  std::string text;
  // The notice only tells people what the folder is for; the review works
  // without it, so a document whose address cannot be read writes none,
  // which is only logged.
  WarnOfHostError("write the review folder's notice", doc, [&] {
    const SXFile docFile = gHost.pdModel->FileOfDoc(doc);
    if (docFile == nullptr) return;
    char* url = gHost.support->URLOfFile(docFile);
    text = std::string(url == nullptr ? "" : url) + "\n";
    gHost.support->Free(url);
  });
  return text;
}

}  // namespace

bool FSVidadItore::WorkUnderWay(PDDoc doc) { return Working().contains(doc); }

struct FSVidadItore::SyncRun {
  explicit SyncRun(PDDoc doc) : working(doc) {}
  StWorking working;
  bool init = false;  // else a sync
  bool ignoreOwn = false;
  bool publish = false;
  bool update = false;
  bool batch = false;
  bool background = false;
  bool mayWrite = true;
  SyncFinished finished;
  std::unique_ptr<FolderProgress> progress;
  // The update's findings, kept from step to step.
  FolderListing listing;
  std::map<std::string, std::optional<FileVersion>> versions;
  std::vector<const ReviewerFile*> changed;
  std::vector<std::pair<const ReviewerFile*, ZilDoc>> read;
  std::vector<RefusedEntry> refused;
  std::set<std::string> leaving;
  std::int32_t step = 0;
};

FSVidadItore::FSVidadItore(PDDoc doc, std::u16string user, std::unique_ptr<ReviewFolder> folder)
    : folder_(std::move(folder)), user_(std::move(user)), doc_(doc) {}

FSVidadItore::FSVidadItore(PDDoc doc, std::u16string user, SXFileSys fileSys, std::string folder)
    : FSVidadItore(doc, std::move(user),
                   std::make_unique<LocalReviewFolder>(fileSys, std::move(folder))) {}

FSVidadItore::~FSVidadItore() { DropSync(); }

std::vector<FSVidadItore::SyncFinished> FSVidadItore::GiveUpUnderWay(bool& publish) {
  std::vector<SyncFinished> owed;
  if (run_ && !run_->init) {
    publish = publish || run_->publish;
    owed.push_back(std::move(run_->finished));
  }
  if (queued_) {
    publish = publish || queued_->publish;
    for (SyncFinished& finished : queued_->finished) owed.push_back(std::move(finished));
  }
  DropSync();
  return owed;
}

bool FSVidadItore::Init(QSHFTContext engine, bool ignoreOwn) {
  bool publish = false;
  const std::vector<SyncFinished> owed = GiveUpUnderWay(publish);
  SyncResult result = SyncResult::kFailed;
  const std::int32_t code = CatchHostError([&] {
    RunInit(engine, ignoreOwn, false, [&result](SyncResult outcome) { result = outcome; });
  });
  DropSync();
  // A sync given up for this init did not happen.
  for (const SyncFinished& finished : owed)
    if (finished) finished(SyncResult::kFailed);
  Reraise(code);
  return result == SyncResult::kDone;
}

void FSVidadItore::StartInit(QSHFTContext engine, bool ignoreOwn, SyncFinished finished) {
  bool publish = false;
  for (const SyncFinished& given : GiveUpUnderWay(publish))
    if (given) given(SyncResult::kFailed);
  RunInit(engine, ignoreOwn, true, std::move(finished));
}

void FSVidadItore::RunInit(QSHFTContext engine, bool ignoreOwn, bool background,
                           SyncFinished finished) {
  auto run = std::make_unique<SyncRun>(doc_);
  run->init = true;
  run->ignoreOwn = ignoreOwn;
  run->batch = IsBatch(engine);
  run->background = background;
  run->finished = std::move(finished);
  // Raises at once for a document no window shows.
  run->progress = std::make_unique<FolderProgress>(doc_, true, run->batch, !background);
  run->progress->SetText(IDS_PROGRESS_FETCHING);
  run_ = std::move(run);
  folder_->Begin();
  folder_->SetInBackground(background);
  folder_->ListThen(
      [this](FolderListing listing) { Continue([&] { TakeInitFiles(std::move(listing)); }); });
}

void FSVidadItore::TakeInitFiles(FolderListing found) {
  SyncRun& run = *run_;
  std::optional<FolderListing> listing = Listed(std::move(found), true);
  if (!listing) return EndSync(SyncResult::kFailed);
  run.listing = std::move(*listing);
  for (const ReviewerFile& file : run.listing.files)
    if (!(run.ignoreOwn && file.reviewer == user_)) run.changed.push_back(&file);
  // The files left for later are unknown to the store: the next sync reads them.
  KeepForLater(run.changed);
  run.progress->SetSteps(static_cast<std::int32_t>(run.changed.size()));
  ReadChanged(0);
}

void FSVidadItore::ImportInitFile(const ReviewerFile& file) {
  SyncRun& run = *run_;
  const ZilDoc fdf = Open(file, run.refused);
  std::int32_t imported = -kErrGeneral;
  if (fdf != nullptr) {
    std::optional<StStoreChanges> storeChanges;
    if (run.background) storeChanges.emplace(doc_);
    // Another reviewer's comments coming in are no change of the user's:
    // closing the document asks to save only what the user changed.
    std::optional<StDocFlagsSaver> unchanged;
    if (file.reviewer != user_) unchanged.emplace(doc_, kPDDocNeedsSave);
    imported = ImportFDFComments(doc_, false, fdf);
  }
  folder_->CloseFDF(fdf);
  if (file.reviewer == user_) return;
  // A file that could not be read is read again at the next sync.
  if (file.version && imported >= 0)
    fileVersions_[file.baseName] = file.version;
  else
    fileVersions_[file.baseName] = std::nullopt;
}

FSVidadItore::SyncResult FSVidadItore::Sync(QSHFTContext engine, bool publish, bool update) {
  // A publish asked for in the background and not done yet is done now:
  // its caller took it as under way (the document's closing asks this).
  const std::vector<SyncFinished> owed = GiveUpUnderWay(publish);
  SyncResult result = SyncResult::kFailed;
  const std::int32_t code = CatchHostError([&] {
    RunSync(engine, publish, update, false, [&result](SyncResult outcome) { result = outcome; });
  });
  // Every step answered at once: the sync is over, or failed on the way.
  DropSync();
  for (const SyncFinished& finished : owed)
    if (finished) finished(code == 0 ? result : SyncResult::kFailed);
  Reraise(code);
  return result;
}

FSVidadItore::SyncResult FSVidadItore::SendAsClosing(QSHFTContext engine, bool publish) {
  // The work under way ends here; what it was to send goes now.
  for (const SyncFinished& finished : GiveUpUnderWay(publish))
    if (finished) finished(SyncResult::kFailed);
  if (!publish) return SyncResult::kDone;
  const std::string name = ReviewerBaseName(user_) + kReviewerFileExtension;
  if (!folder_->MayWrite(engine, name)) {
    ShowFolderAlert(doc_, IDS_COLLAB_COULD_NOT_EXPORT, folder_->WhereIs(name), 0);
    return SyncResult::kPathRefused;
  }
  const FolderProblem taken =
      folder_->SendAfterClosing(doc_, name, kFolderNoticeName, NoticeText(doc_));
  if (!taken.failed()) return SyncResult::kDone;
  ShowFolderAlert(doc_,
                  folder_->IsOnServer() ? IDS_COLLAB_STORE_NOT_SENT : IDS_COLLAB_COULD_NOT_EXPORT,
                  folder_->WhereIs(name), taken);
  return SyncResult::kFailed;
}

void FSVidadItore::StartSync(QSHFTContext engine, bool publish, bool update,
                             SyncFinished finished) {
  if (run_) {
    // One at a time: this one follows, asking for all that both asked.
    if (!queued_) queued_ = QueuedSync{engine};
    queued_->publish = queued_->publish || publish;
    queued_->update = queued_->update || update;
    queued_->finished.push_back(std::move(finished));
    return;
  }
  RunSync(engine, publish, update, true, std::move(finished));
}

void FSVidadItore::RunSync(QSHFTContext engine, bool publish, bool update, bool background,
                           SyncFinished finished) {
  run_ = std::make_unique<SyncRun>(doc_);
  run_->publish = publish;
  run_->update = update;
  run_->batch = IsBatch(engine);
  run_->background = background;
  run_->finished = std::move(finished);
  // A step that raises before the chain is under way leaves no run behind:
  // the next sync would wait for it for ever.
  const SyncRun* const started = run_.get();
  const std::int32_t code = CatchHostError([&] {
    // The script's rights are asked while its call is on the stack.
    if (publish)
      run_->mayWrite = folder_->MayWrite(engine, ReviewerBaseName(user_) + kReviewerFileExtension);
    folder_->Begin();
    folder_->SetInBackground(background);
    if (update) return UpdateDocument();
    if (publish) return WriteOwnFile();
    EndSync(SyncResult::kDone);
  });
  if (code == 0) return;
  // The reason is read before the clean-up, whose frames forget it.
  const std::string why = HostErrorText(code);
  if (run_ != nullptr && run_.get() == started) {
    folder_->Cancel();
    folder_->SetInBackground(false);
    for (const auto& [file, fdf] : run_->read) folder_->CloseFDF(fdf);
    run_.reset();
  }
  RaiseHostError(code, why);
}

void FSVidadItore::DropSync() {
  queued_.reset();
  if (!run_) return;
  folder_->Cancel();
  const std::unique_ptr<SyncRun> run = std::move(run_);
  for (const auto& [file, fdf] : run->read) folder_->CloseFDF(fdf);
}

void FSVidadItore::Continue(const std::function<void()>& step) {
  if (!run_->background) return step();
  const std::int32_t code = CatchHostError(step);
  if (code == 0 || !run_) return;
  // An idle turn has nobody to hand the error to: it is said (unless the
  // user closed the window), and the work ends as failed.
  if (code != kErrWindowGone)
    Warn({run_->init ? "read the review's comments" : "synchronize the review's comments",
          folder_->Where(), HostErrorText(code)});
  for (const auto& [file, fdf] : run_->read) folder_->CloseFDF(fdf);
  run_->read.clear();
  folder_->Cancel();
  EndSync(SyncResult::kFailed);
}

void FSVidadItore::EndSync(SyncResult result) {
  const std::unique_ptr<SyncRun> run = std::move(run_);
  folder_->SetInBackground(false);
  run->progress.reset();
  if (run->finished) run->finished(result);
  if (!queued_ || !run->background) return;
  QueuedSync next = std::move(*queued_);
  queued_.reset();
  RunSync(next.engine, next.publish, next.update, true,
          [finished = std::move(next.finished)](SyncResult outcome) {
            for (const SyncFinished& each : finished)
              if (each) each(outcome);
          });
}

void FSVidadItore::UpdateDocument() {
  run_->progress = std::make_unique<FolderProgress>(doc_, false, run_->batch, !run_->background);
  folder_->ListThen(
      [this](FolderListing listing) { Continue([&] { TakeChanges(std::move(listing)); }); });
}

void FSVidadItore::TakeChanges(FolderListing found) {
  SyncRun& run = *run_;
  // A folder that is gone after files were read from it is not an empty one:
  // taking it as one would delete every reviewer's comments.
  std::optional<FolderListing> listing = Listed(std::move(found), fileVersions_.empty());
  if (!listing) return EndSync(SyncResult::kFailed);
  run.listing = std::move(*listing);
  for (const ReviewerFile& file : run.listing.files) {
    if (file.reviewer == user_) continue;
    const auto old = fileVersions_.find(file.baseName);
    const bool known = old != fileVersions_.end() && old->second.has_value();
    if (!file.version || !known || old->second->ChangedTo(*file.version))
      run.changed.push_back(&file);
    run.versions[file.baseName] = file.version;
  }
  // A file left for later keeps what was read of it, and so stays changed.
  for (std::size_t i = kMostFilesPerSync; i < run.changed.size(); ++i) {
    const auto old = fileVersions_.find(run.changed[i]->baseName);
    run.versions[run.changed[i]->baseName] =
        old != fileVersions_.end() ? old->second : std::optional<FileVersion>();
  }
  KeepForLater(run.changed);
  if (!run.changed.empty()) {
    run.progress->SetText(IDS_PROGRESS_FETCHING);
    run.progress->SetSteps(static_cast<std::int32_t>(run.changed.size()));
  }
  ReadChanged(0);
}

void FSVidadItore::ReadChanged(std::size_t at) {
  SyncRun& run = *run_;
  if (at >= run.changed.size()) {
    if (!run.init) return ApplyChanges();
    TellRefused(run.refused);
    return EndSync(SyncResult::kDone);
  }
  const auto first = run.changed.begin() + static_cast<std::ptrdiff_t>(at);
  const std::size_t end = std::min(run.changed.size(), at + kFetchedSideBySide);
  const auto last = run.changed.begin() + static_cast<std::ptrdiff_t>(end);
  folder_->PrefetchThen(std::vector<const ReviewerFile*>(first, last),
                        [this, at, end] { Continue([&] { ReadBatch(at, end); }); });
}

void FSVidadItore::ReadBatch(std::size_t at, std::size_t end) {
  {
    // Every changed file is read before any comment goes: a reviewer whose
    // file cannot be read keeps their comments, and is read again next time.
    SyncRun& now = *run_;
    for (std::size_t i = at; i < end; ++i) {
      const ReviewerFile& file = *now.changed[i];
      now.progress->Step(now.step++);
      if (now.init) {
        ImportInitFile(file);
        continue;
      }
      const ZilDoc fdf = Open(file, now.refused);
      if (fdf == nullptr) {
        now.versions[file.baseName] = std::nullopt;
        continue;
      }
      now.read.emplace_back(&file, fdf);
      now.leaving.insert(Utf8FromUtf16(file.reviewer));
    }
  }
  ReadChanged(end);
}

void FSVidadItore::ApplyChanges() {
  SyncRun& run = *run_;
  for (const auto& [baseName, version] : fileVersions_)
    if (!run.versions.contains(baseName))
      run.leaving.insert(Utf8FromUtf16(ReviewerOfBaseName(baseName)));
  {
    std::optional<StStoreChanges> storeChanges;
    if (run.background) storeChanges.emplace(doc_);
    // Only other reviewers' files are read here: what they bring or take
    // away is no change of the user's.
    const StDocFlagsSaver unchanged(doc_, kPDDocNeedsSave);
    const std::vector<KeptReply> kept = DeleteCommentsOfAuthors(run.leaving);
    const auto read = std::move(run.read);
    run.read.clear();
    for (const auto& [file, fdf] : read) {
      if (ImportFDFComments(doc_, false, fdf) < 0) run.versions[file->baseName] = std::nullopt;
      folder_->CloseFDF(fdf);
    }
    ThreadKeptReplies(kept);
  }
  fileVersions_ = std::move(run.versions);
  TellRefused(run.refused);
  run.progress.reset();
  if (run.publish) return WriteOwnFile();
  EndSync(SyncResult::kDone);
}

void FSVidadItore::WriteOwnFile() {
  SyncRun& run = *run_;
  run.progress = std::make_unique<FolderProgress>(doc_, false, run.batch, !run.background);
  run.progress->SetText(IDS_PROGRESS_CHANGING);
  run.progress->SetSteps(1);
  const std::string name = ReviewerBaseName(user_) + kReviewerFileExtension;
  // Checked before anything is made on the disk.
  if (!run.mayWrite) {
    ShowFolderAlert(doc_, IDS_COLLAB_COULD_NOT_EXPORT, folder_->WhereIs(name), 0);
    return EndSync(SyncResult::kPathRefused);
  }
  folder_->MakeFolderThen(
      [this, name](FolderProblem made) { Continue([&] { WriteInFolder(name, made); }); });
}

void FSVidadItore::WriteInFolder(const std::string& name, const FolderProblem& made) {
  {
    if (made.failed()) {
      ShowFolderAlert(doc_,
                      folder_->IsOnServer() ? IDS_COLLAB_STORE_NOT_SENT : IDS_COLLAB_NO_PATH_NAME,
                      folder_->Where(), made);
      return EndSync(SyncResult::kFailed);
    }
    // A failure to write the notice is only logged (NoticeText).
    const std::string text = NoticeText(doc_);
    if (text.empty()) return WriteOwnComments(name);
    folder_->WriteOnceThen(kFolderNoticeName, text,
                           [this, name] { Continue([&] { WriteOwnComments(name); }); });
  }
}

void FSVidadItore::WriteOwnComments(const std::string& name) {
  folder_->WriteOwnCommentsThen(doc_, name, [this, name](FolderProblem written) {
    Continue([&] {
      if (written.failed()) {
        ShowFolderAlert(
            doc_, folder_->IsOnServer() ? IDS_COLLAB_STORE_NOT_SENT : IDS_COLLAB_COULD_NOT_EXPORT,
            folder_->WhereIs(name), written);
        return EndSync(SyncResult::kFailed);
      }
      run_->progress->Step(1);
      EndSync(SyncResult::kDone);
    });
  });
}

}  // namespace vidadi
