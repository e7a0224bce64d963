/*
 * Finds the reviewers' files in one folder of the disk, opens them and writes the user's own.
 * Paths go through StPath, which holds the host's path object for the length of a call, and
 * failures to list, open or write comments come back as a FolderProblem. List hands each entry to
 * TakeItem, which fills in the location that OpenFDF later reads from. MayWrite has to be asked
 * before the methods that write, as they do not ask it themselves.
 */
#include "review/store/local_review_folder.h"

#include <cstring>

#include "core/host/host_error.h"
#include "core/host/host_names.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"
#include "review/fdf/fdf_comment_export.h"
#include "review/fdf/fdf_comment_import.h"
#include "review/store/review_file_path_check.h"
#include "verd_files.h"
#include "zil_table.h"

namespace vidadi {

namespace {

constexpr const char kReviewerFileType[] = "fdf";

/// A path made from a POSIX text, released with the holder.
class StPath {
 public:
  // When the host raises, the path stays null, so whoever makes an StPath tests get() before using
  // it.
  StPath(SXFileSys fileSys, const std::string& posix) : fileSys_(fileSys) {
    WarnOfHostError("make the path of a review folder's file", posix, [&] {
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

struct Collecting {
  SXFileSys fileSys;
  FolderListing* listing;
};

// None when the path cannot be made, the host raises or the file is gone; TakeItem lists the file
// all the same. The tag stays empty, so FileVersion::ChangedTo compares two of these by date
// alone.
std::optional<FileVersion> VersionOf(SXFileSys fileSys, const std::string& posixPath) {
  std::optional<FileVersion> version;
  WarnOfHostError("read the version of a review folder's file", posixPath, [&] {
    const StPath path(fileSys, posixPath);
    VerdFileInfo info;
    if (path.get() != nullptr && gHost.support->GetFileInfo(fileSys, path.get(), &info) == 0 &&
        info.exists)
      version = FileVersion{"", FileDate{info.modifiedSeconds, info.modifiedNanoseconds}};
  });
  return version;
}

bool TakeItem(const char* path, bool isFolder, void* clientData) {
  auto& collecting = *static_cast<Collecting*>(clientData);
  if (isFolder || path == nullptr) return true;
  const std::string posixPath(path);
  // "/r/Ann.fdf" has its last slash at 2 and gives "Ann.fdf"; a path without a slash is the name
  // itself. The name is tested before the version is read, so other files are not looked at.
  const std::size_t slash = posixPath.rfind('/');
  std::optional<ReviewerFile> file =
      ReviewerFileNamed(slash == std::string::npos ? posixPath : posixPath.substr(slash + 1));
  if (!file) return true;
  file->location = posixPath;
  file->version = VersionOf(collecting.fileSys, posixPath);
  collecting.listing->files.push_back(std::move(*file));
  return true;
}

bool IsNotFound(std::int32_t code) {
  // The code may come bare or with kFileErrorBase added.
  return code == kFileErrNotFound || code == kFileErrorBase + kFileErrNotFound;
}

}  // namespace

LocalReviewFolder::LocalReviewFolder(SXFileSys fileSys, std::string folder)
    : fileSys_(fileSys), folder_(std::move(folder)) {}

std::string LocalReviewFolder::WhereIs(const std::string& fileName) const {
  return folder_ + "/" + fileName;
}

FolderListing LocalReviewFolder::List() {
  FolderListing listing;
  Collecting collecting{fileSys_, &listing};
  std::int32_t code = 0;
  const std::int32_t raised = CatchHostError(
      [&] { code = gHost.forms->ListFolder(folder_.c_str(), &TakeItem, &collecting); });
  // A raise leaves code at 0, which would read as success, so the raised code goes first.
  listing.problem.code = raised != 0 ? raised : code;
  listing.problem.missing = IsNotFound(listing.problem.code);
  // Some files may have been taken before the failure; part of a folder must not pass for the
  // whole.
  if (listing.problem.failed()) listing.files.clear();
  return listing;
}

ZilDoc LocalReviewFolder::OpenFDF(const ReviewerFile& file, FolderProblem& problem) {
  const StPath path(fileSys_, file.location);
  // Starts as a failure, so that a null path, which never reaches the open call, still gives a
  // code. Codes are negative here and positive in the problem: -5 becomes 5.
  std::int32_t error = -kErrGeneral;
  const ZilDoc fdf =
      path.get() == nullptr ? nullptr : OpenFDFFileWithRetry(fileSys_, path.get(), error);
  if (fdf == nullptr) problem.code = error < 0 ? -error : kErrGeneral;
  return fdf;
}

bool LocalReviewFolder::MayWrite(QSHFTContext engine, const std::string& fileName) const {
  return ScriptMayWriteFile(engine, WhereIs(fileName), kReviewerFileType);
}

FolderProblem LocalReviewFolder::MakeFolder() {
  FolderProblem problem;
  const StPath folder(fileSys_, folder_);
  problem.code = kFileErrBadPath;
  if (folder.get() != nullptr)
    problem.code = gHost.support->CreateFolder(fileSys_, folder.get(), false);
  return problem;
}

void LocalReviewFolder::WriteOnce(const std::string& fileName, const std::string& text) {
  const StPath notice(fileSys_, WhereIs(fileName));
  if (notice.get() == nullptr) return;
  VerdFileInfo info;
  // Only a clear answer that no such file exists leads to writing; after a failed look nothing is
  // written.
  if (gHost.support->GetFileInfo(fileSys_, notice.get(), &info) != 0 || info.exists) return;
  WarnOfHostError("write a review folder's notice", "", [&] {
    SXFile file = nullptr;
    if (gHost.support->OpenFile(fileSys_, notice.get(), kFileModeWrite | kFileModeCreate, &file) !=
        0)
      return;
    gHost.support->WriteFileBytes(file, text.data(), text.size());
    gHost.support->CloseFile(file);
  });
}

FolderProblem LocalReviewFolder::WriteOwnComments(PDDoc doc, const std::string& fileName) {
  FolderProblem problem;
  const StPath path(fileSys_, WhereIs(fileName));
  if (path.get() == nullptr) {
    problem.code = kFileErrBadPath;
    return problem;
  }
  const std::int32_t written =
      ExportDocCommentsToFDFFile(doc, FdfAuthors::kUserOnly, FdfNames::kKept, fileSys_, path.get());
  // A negative result is the failure's code; 0 and above count as written.
  if (written < 0) problem.code = -written;
  return problem;
}

}  // namespace vidadi
