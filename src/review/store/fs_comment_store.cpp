#include "review/store/fs_comment_store.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

#include "core/host/host_error.h"
#include "core/host/host_names.h"
#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "core/text/utf16_text.h"
#include "core/warnings/warning_channel.h"
#include "model/filter/pd_annot_filter.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "model/props/property_names.h"
#include "review/fdf/fdf_comment_import.h"
#include "review/store/folder_alerts.h"
#include "review/store/folder_progress.h"
#include "review/store/local_review_folder.h"
#include "review/store/reviewer_file_names.h"
#include "string_ids.h"
#include "verd_files.h"

namespace vidadi {

namespace {

constexpr const char kFolderNoticeName[] = "folderinfo.txt";
// A review folder may hold a great many files: one sync reads a bounded
// number of them, the rest at later syncs, and fetches a few side by side.
constexpr std::size_t kMostFilesPerSync = 500;
constexpr std::size_t kFetchedSideBySide = 8;

bool IsBatch(QSHFTContext engine) {
  const SXAtom pairs[] = {host_names::gBatch.Get(), host_names::gExec.Get(), kNullAtom, kNullAtom};
  return engine != nullptr && gHost.qshft->IsContextKind(engine, pairs, true);
}

}  // namespace

void FSVidadItore::DeleteCommentsOfAuthors(const std::set<std::string>& authors) {
  if (authors.empty()) return;
  // One pass over the document's comments, whatever the number of authors.
  std::vector<CPDAnnot*> comments;
  AnnotFactory()->ListVidadi(doc_, comments, 0, false, kFilterNew);
  std::vector<CPDAnnot*> doomed;
  for (CPDAnnot* comment : comments) {
    CHostText author;
    comment->GetTextProperty(property_names::gAuthor.Get(), author);
    std::size_t count = 0;
    const char* bytes =
        author.GetBytesWithEncodingArg(&count, HostTextForm::kUnicode, kUnicodeUTF8);
    if (authors.contains(std::string(bytes == nullptr ? "" : bytes, bytes == nullptr ? 0 : count)))
      doomed.push_back(comment);
  }
  // With their replies, whoever wrote those, as any deletion of comments.
  if (!doomed.empty()) AnnotFactory()->DeleteVidadi(doomed, true);
}

FSVidadItore::FSVidadItore(PDDoc doc, std::u16string user, std::unique_ptr<ReviewFolder> folder)
    : folder_(std::move(folder)), user_(std::move(user)), doc_(doc) {}

FSVidadItore::FSVidadItore(PDDoc doc, std::u16string user, SXFileSys fileSys, std::string folder)
    : FSVidadItore(doc, std::move(user),
                   std::make_unique<LocalReviewFolder>(fileSys, std::move(folder))) {}

std::optional<FolderListing> FSVidadItore::List(bool missingIsEmpty) {
  FolderListing listing = folder_->List();
  TellRefused(listing.refused);
  if (!listing.problem.failed()) return listing;
  if (missingIsEmpty && listing.problem.missing) {
    listing.problem = FolderProblem{};
    return listing;
  }
  const StringId message =
      folder_->IsOnServer() ? IDS_COLLAB_STORE_NOT_REACHED : IDS_COLLAB_FOLDER_NOT_READABLE;
  if (listing.problem.missing && listing.problem.reason.empty())
    listing.problem.reason = folder_->IsOnServer() ? "the folder is no longer on the server" : "";
  ShowFolderAlert(doc_, message, folder_->Where(), listing.problem);
  return std::nullopt;
}

ZilDoc FSVidadItore::Open(const ReviewerFile& file, std::vector<RefusedEntry>& refused) {
  FolderProblem problem;
  const ZilDoc fdf = folder_->OpenFDF(file, problem);
  if (fdf == nullptr && folder_->IsOnServer())
    refused.push_back({folder_->WhereIs(file.name),
                       problem.reason.empty() ? HostErrorText(problem.code) : problem.reason});
  return fdf;
}

std::size_t FSVidadItore::KeepForLater(std::vector<const ReviewerFile*>& files) {
  if (files.size() <= kMostFilesPerSync) return 0;
  const std::size_t left = files.size() - kMostFilesPerSync;
  Warn({"read the review's comments", folder_->Where(),
        std::to_string(files.size()) + " reviewer files are new or changed; " +
            std::to_string(kMostFilesPerSync) +
            " are read now (the most one sync reads), the others at the next syncs"});
  files.resize(kMostFilesPerSync);
  return left;
}

template <typename Read>
void FSVidadItore::OpenInTurn(const std::vector<const ReviewerFile*>& files,
                              std::vector<RefusedEntry>& refused, Read&& read) {
  for (std::size_t at = 0; at < files.size(); ++at) {
    if (at % kFetchedSideBySide == 0) {
      const auto first = files.begin() + static_cast<std::ptrdiff_t>(at);
      const auto last = files.begin() + static_cast<std::ptrdiff_t>(
                                            std::min(files.size(), at + kFetchedSideBySide));
      folder_->Prefetch(std::vector<const ReviewerFile*>(first, last));
    }
    read(*files[at], Open(*files[at], refused));
  }
}

void FSVidadItore::TellRefused(const std::vector<RefusedEntry>& refused) {
  if (!refused.empty()) ShowFolderAlert(doc_, IDS_COLLAB_STORE_FILE_REFUSED, refused);
}

bool FSVidadItore::Init(QSHFTContext engine, bool ignoreOwn) {
  FolderProgress progress(doc_, true, IsBatch(engine));
  progress.SetText(IDS_PROGRESS_FETCHING);
  folder_->Begin();
  const std::optional<FolderListing> listing = List(true);
  if (!listing) return false;
  std::vector<const ReviewerFile*> wanted;
  for (const ReviewerFile& file : listing->files)
    if (!(ignoreOwn && file.reviewer == user_)) wanted.push_back(&file);
  // The files left for later are unknown to the store: the next sync reads them.
  KeepForLater(wanted);
  progress.SetSteps(static_cast<std::int32_t>(wanted.size()));
  std::vector<RefusedEntry> refused;
  std::int32_t step = 0;
  OpenInTurn(wanted, refused, [&](const ReviewerFile& file, ZilDoc fdf) {
    progress.Step(step++);
    const std::int32_t imported =
        fdf == nullptr ? -kErrGeneral : ImportFDFComments(doc_, false, fdf);
    folder_->CloseFDF(fdf);
    if (file.reviewer == user_) return;
    // A file that could not be read is read again at the next sync.
    if (file.version && imported >= 0)
      fileVersions_[file.baseName] = file.version;
    else
      fileVersions_[file.baseName] = std::nullopt;
  });
  TellRefused(refused);
  return true;
}

bool FSVidadItore::UpdateDocument(QSHFTContext engine) {
  FolderProgress progress(doc_, false, IsBatch(engine));
  // A folder that is gone after files were read from it is not an empty one:
  // taking it as one would delete every reviewer's comments.
  const std::optional<FolderListing> listing = List(fileVersions_.empty());
  if (!listing) return false;
  std::map<std::string, std::optional<FileVersion>> versions;
  std::vector<const ReviewerFile*> changed;
  for (const ReviewerFile& file : listing->files) {
    if (file.reviewer == user_) continue;
    const auto old = fileVersions_.find(file.baseName);
    const bool known = old != fileVersions_.end() && old->second.has_value();
    if (!file.version || !known || old->second->ChangedTo(*file.version)) changed.push_back(&file);
    versions[file.baseName] = file.version;
  }
  // A file left for later keeps what was read of it, and so stays changed.
  for (std::size_t i = kMostFilesPerSync; i < changed.size(); ++i) {
    const auto old = fileVersions_.find(changed[i]->baseName);
    versions[changed[i]->baseName] =
        old != fileVersions_.end() ? old->second : std::optional<FileVersion>();
  }
  KeepForLater(changed);
  if (!changed.empty()) {
    progress.SetText(IDS_PROGRESS_FETCHING);
    progress.SetSteps(static_cast<std::int32_t>(changed.size()));
  }
  // Every changed file is read before any comment goes: a reviewer whose
  // file cannot be read keeps their comments, and is read again next time.
  std::vector<std::pair<const ReviewerFile*, ZilDoc>> read;
  std::vector<RefusedEntry> refused;
  std::set<std::string> leaving;
  std::int32_t step = 0;
  OpenInTurn(changed, refused, [&](const ReviewerFile& file, ZilDoc fdf) {
    progress.Step(step++);
    if (fdf == nullptr) {
      versions[file.baseName] = std::nullopt;
      return;
    }
    read.emplace_back(&file, fdf);
    leaving.insert(Utf8FromUtf16(file.reviewer));
  });
  for (const auto& [baseName, version] : fileVersions_)
    if (!versions.contains(baseName)) leaving.insert(Utf8FromUtf16(ReviewerOfBaseName(baseName)));
  DeleteCommentsOfAuthors(leaving);
  for (const auto& [file, fdf] : read) {
    if (ImportFDFComments(doc_, false, fdf) < 0) versions[file->baseName] = std::nullopt;
    folder_->CloseFDF(fdf);
  }
  fileVersions_ = std::move(versions);
  TellRefused(refused);
  return true;
}

void FSVidadItore::WriteFolderNotice() {
  // The notice only tells people what the folder is for; the review works
  // without it, so a failure to write it is left unsaid.
  CatchHostError([&] {
    const SXFile docFile = gHost.pdModel->FileOfDoc(doc_);
    if (docFile == nullptr) return;
    char* url = gHost.support->URLOfFile(docFile);
    const std::string text = std::string(url == nullptr ? "" : url) + "\n";
    gHost.support->Free(url);
    folder_->WriteOnce(kFolderNoticeName, text);
  });
}

FSVidadItore::SyncResult FSVidadItore::WriteOwnFile(QSHFTContext engine) {
  FolderProgress progress(doc_, false, IsBatch(engine));
  progress.SetText(IDS_PROGRESS_CHANGING);
  progress.SetSteps(1);
  const std::string name = ReviewerBaseName(user_) + kReviewerFileExtension;
  const bool onServer = folder_->IsOnServer();
  // Checked before anything is made on the disk.
  if (!folder_->MayWrite(engine, name)) {
    ShowFolderAlert(doc_, IDS_COLLAB_COULD_NOT_EXPORT, folder_->WhereIs(name), 0);
    return SyncResult::kPathRefused;
  }
  if (const FolderProblem made = folder_->MakeFolder(); made.failed()) {
    ShowFolderAlert(doc_, onServer ? IDS_COLLAB_STORE_NOT_SENT : IDS_COLLAB_NO_PATH_NAME,
                    folder_->Where(), made);
    return SyncResult::kFailed;
  }
  WriteFolderNotice();
  if (const FolderProblem written = folder_->WriteOwnComments(doc_, name); written.failed()) {
    ShowFolderAlert(doc_, onServer ? IDS_COLLAB_STORE_NOT_SENT : IDS_COLLAB_COULD_NOT_EXPORT,
                    folder_->WhereIs(name), written);
    return SyncResult::kFailed;
  }
  progress.Step(1);
  return SyncResult::kDone;
}

FSVidadItore::SyncResult FSVidadItore::Sync(QSHFTContext engine, bool publish, bool update) {
  folder_->Begin();
  if (update && !UpdateDocument(engine)) return SyncResult::kFailed;
  if (publish) return WriteOwnFile(engine);
  return SyncResult::kDone;
}

}  // namespace vidadi
