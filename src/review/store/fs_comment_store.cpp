#include "review/store/fs_comment_store.h"

#include <cstring>
#include <set>
#include <vector>

#include "core/host/host_error.h"
#include "core/host/host_names.h"
#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "core/text/utf16_text.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "model/props/property_names.h"
#include "review/fdf/fdf_comment_export.h"
#include "review/fdf/fdf_comment_import.h"
#include "review/store/folder_alerts.h"
#include "review/store/folder_progress.h"
#include "review/store/review_file_path_check.h"
#include "review/store/reviewer_file_names.h"
#include "string_ids.h"
#include "verd_files.h"
#include "zil_table.h"

namespace vidadi {

namespace {

constexpr const char kFolderNoticeName[] = "folderinfo.txt";
constexpr const char kReviewerFileType[] = "fdf";

/// A path made from a POSIX text, released with the holder.
class StPath {
 public:
  StPath(SXFileSys fileSys, const std::string& posix) : fileSys_(fileSys) {
    CatchHostError([&] {
      path_ =
          gHost.support->MakePath(fileSys, host_names::gPOSIXPath.Get(), posix.c_str(), nullptr);
    });
  }
  ~StPath() { gHost.support->ReleasePath(fileSys_, path_); }
  StPath(const StPath&) = delete;
  StPath& operator=(const StPath&) = delete;
  SXPath get() const { return path_; }

 private:
  SXFileSys fileSys_;
  SXPath path_ = nullptr;
};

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

FSVidadItore::FSVidadItore(PDDoc doc, std::u16string user, SXFileSys fileSys, std::string folder)
    : fileSys_(fileSys), folder_(std::move(folder)), user_(std::move(user)), doc_(doc) {}

std::optional<FolderListing> FSVidadItore::List(bool missingIsEmpty) {
  FolderListing listing = ListReviewerFiles(fileSys_, folder_);
  if (listing.error == 0) return listing;
  if (missingIsEmpty &&
      (listing.error == kFileErrNotFound || listing.error == kFileErrorBase + kFileErrNotFound)) {
    listing.error = 0;
    return listing;
  }
  ShowFolderAlert(doc_, IDS_COLLAB_FOLDER_NOT_READABLE, folder_, listing.error);
  return std::nullopt;
}

bool FSVidadItore::Init(QSHFTContext engine, bool ignoreOwn) {
  FolderProgress progress(doc_, true, IsBatch(engine));
  progress.SetText(IDS_PROGRESS_FETCHING);
  const std::optional<FolderListing> listing = List(true);
  if (!listing) return false;
  std::vector<const ReviewerFile*> wanted;
  for (const ReviewerFile& file : listing->files)
    if (!(ignoreOwn && file.reviewer == user_)) wanted.push_back(&file);
  progress.SetSteps(static_cast<std::int32_t>(wanted.size()));
  std::int32_t step = 0;
  for (const ReviewerFile* file : wanted) {
    progress.Step(step++);
    const StPath path(fileSys_, file->posixPath);
    const std::int32_t imported =
        path.get() == nullptr ? -kErrGeneral : OpenFDFWithRetry(doc_, false, fileSys_, path.get());
    if (file->reviewer == user_) continue;
    // A file that could not be read is read again at the next sync.
    if (file->date && imported >= 0)
      fileDates_[file->baseName] = file->date;
    else
      fileDates_[file->baseName] = std::nullopt;
  }
  return true;
}

bool FSVidadItore::UpdateDocument(QSHFTContext engine) {
  FolderProgress progress(doc_, false, IsBatch(engine));
  // A folder that is gone after files were read from it is not an empty one:
  // taking it as one would delete every reviewer's comments.
  const std::optional<FolderListing> listing = List(fileDates_.empty());
  if (!listing) return false;
  std::map<std::string, std::optional<FileDate>> dates;
  std::vector<const ReviewerFile*> changed;
  for (const ReviewerFile& file : listing->files) {
    if (file.reviewer == user_) continue;
    const auto old = fileDates_.find(file.baseName);
    const bool known = old != fileDates_.end() && old->second.has_value();
    if (!file.date || !known || *file.date > *old->second) changed.push_back(&file);
    dates[file.baseName] = file.date;
  }
  if (!changed.empty()) {
    progress.SetText(IDS_PROGRESS_FETCHING);
    progress.SetSteps(static_cast<std::int32_t>(changed.size()));
  }
  // Every changed file is read before any comment goes: a reviewer whose
  // file cannot be read keeps their comments, and is read again next time.
  std::vector<std::pair<const ReviewerFile*, ZilDoc>> read;
  std::set<std::string> leaving;
  std::int32_t step = 0;
  for (const ReviewerFile* file : changed) {
    progress.Step(step++);
    const StPath path(fileSys_, file->posixPath);
    std::int32_t error = -kErrGeneral;
    const ZilDoc fdf =
        path.get() == nullptr ? nullptr : OpenFDFFileWithRetry(fileSys_, path.get(), error);
    if (fdf == nullptr) {
      dates[file->baseName] = std::nullopt;
      continue;
    }
    read.emplace_back(file, fdf);
    leaving.insert(Utf8FromUtf16(file->reviewer));
  }
  for (const auto& [baseName, date] : fileDates_)
    if (!dates.contains(baseName)) leaving.insert(Utf8FromUtf16(ReviewerOfBaseName(baseName)));
  DeleteCommentsOfAuthors(leaving);
  for (const auto& [file, fdf] : read) {
    if (ImportFDFComments(doc_, false, fdf) < 0) dates[file->baseName] = std::nullopt;
    // Read whole already: a failure to close it changes nothing here.
    CatchHostError([&] { gHost.zil->CloseDoc(fdf); });
  }
  fileDates_ = std::move(dates);
  return true;
}

void FSVidadItore::WriteFolderNotice() {
  const StPath notice(fileSys_, folder_ + "/" + kFolderNoticeName);
  if (notice.get() == nullptr) return;
  VerdFileInfo info;
  if (gHost.support->GetFileInfo(fileSys_, notice.get(), &info) != 0 || info.exists) return;
  // The notice only tells people what the folder is for; the review works
  // without it, so a failure to write it is left unsaid.
  CatchHostError([&] {
    const SXFile docFile = gHost.pdModel->FileOfDoc(doc_);
    if (docFile == nullptr) return;
    char* url = gHost.support->URLOfFile(docFile);
    SXFile file = nullptr;
    if (gHost.support->OpenFile(fileSys_, notice.get(), kFileModeWrite | kFileModeCreate, &file) ==
        0) {
      gHost.support->WriteFileBytes(file, url, std::strlen(url));
      gHost.support->WriteFileBytes(file, "\n", 1);
      gHost.support->CloseFile(file);
    }
    gHost.support->Free(url);
  });
}

FSVidadItore::SyncResult FSVidadItore::WriteOwnFile(QSHFTContext engine) {
  FolderProgress progress(doc_, false, IsBatch(engine));
  progress.SetText(IDS_PROGRESS_CHANGING);
  progress.SetSteps(1);
  const std::string file = folder_ + "/" + ReviewerBaseName(user_) + kReviewerFileExtension;
  // Checked before anything is made on the disk.
  if (!ScriptMayWriteFile(engine, file, kReviewerFileType)) {
    ShowFolderAlert(doc_, IDS_COLLAB_COULD_NOT_EXPORT, file, 0);
    return SyncResult::kPathRefused;
  }
  const StPath folder(fileSys_, folder_);
  std::int32_t made = kFileErrBadPath;
  if (folder.get() != nullptr) made = gHost.support->CreateFolder(fileSys_, folder.get(), false);
  const StPath path(fileSys_, file);
  if (made != 0 || path.get() == nullptr) {
    ShowFolderAlert(doc_, IDS_COLLAB_NO_PATH_NAME, folder_, made);
    return SyncResult::kFailed;
  }
  WriteFolderNotice();
  const std::int32_t written = ExportDocCommentsToFDFFile(doc_, FdfAuthors::kUserOnly,
                                                          FdfNames::kKept, fileSys_, path.get());
  if (written < 0) {
    ShowFolderAlert(doc_, IDS_COLLAB_COULD_NOT_EXPORT, file, -written);
    return SyncResult::kFailed;
  }
  progress.Step(1);
  return SyncResult::kDone;
}

FSVidadItore::SyncResult FSVidadItore::Sync(QSHFTContext engine, bool publish, bool update) {
  if (update && !UpdateDocument(engine)) return SyncResult::kFailed;
  if (publish) return WriteOwnFile(engine);
  return SyncResult::kDone;
}

}  // namespace vidadi
