/*
 * Has the host list a folder and keeps the reviewer files among its items. ListReviewerFiles lends
 * TakeItem a Collecting from its own stack, through which the callback adds files to the listing,
 * each with the date DateOf finds.
 */
#include "review/store/folder_listing.h"

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "review/store/reviewer_file_names.h"
#include "verd_files.h"

namespace vidadi {

namespace {

struct Collecting {
  SXFileSys fileSys;
  FolderListing* listing;
};

// A host error, a failed lookup or a file that is gone leaves the date empty; the file is still
// listed.
std::optional<FileDate> DateOf(SXFileSys fileSys, const std::string& posixPath) {
  std::optional<FileDate> date;
  CatchHostError([&] {
    const SXPath path = gHost.support->MakePath(fileSys, gHost.core->InternAtom("POSIXPath"),
                                                posixPath.c_str(), nullptr);
    VerdFileInfo info;
    if (gHost.support->GetFileInfo(fileSys, path, &info) == 0 && info.exists)
      date = FileDate{info.modifiedSeconds, info.modifiedNanoseconds};
    gHost.support->ReleasePath(fileSys, path);
  });
  return date;
}

bool TakeItem(const char* path, bool isFolder, void* clientData) {
  auto& collecting = *static_cast<Collecting*>(clientData);
  if (isFolder || path == nullptr) return true;
  const std::string posixPath(path);
  // "/r/anna.fdf" gives "anna.fdf"; a path without a slash is taken whole as the name.
  const std::size_t slash = posixPath.rfind('/');
  const std::string name = slash == std::string::npos ? posixPath : posixPath.substr(slash + 1);
  ReviewerFile file;
  if (!ReviewerFileBaseName(name, file.baseName)) return true;
  file.posixPath = posixPath;
  file.reviewer = ReviewerOfBaseName(file.baseName);
  file.date = DateOf(collecting.fileSys, posixPath);
  collecting.listing->files.push_back(std::move(file));
  return true;
}

}  // namespace

FolderListing ListReviewerFiles(SXFileSys fileSys, const std::string& folder) {
  FolderListing listing;
  Collecting collecting{fileSys, &listing};
  std::int32_t code = 0;
  const std::int32_t raised = CatchHostError(
      [&] { code = gHost.forms->ListFolder(folder.c_str(), &TakeItem, &collecting); });
  // When ListFolder raises, `code` is still 0, so the raised error must be looked at first.
  listing.error = raised != 0 ? raised : code;
  // Files gathered before a failure are dropped, so that part of a folder is not taken for all of
  // it.
  if (listing.error != 0) listing.files.clear();
  return listing;
}

}  // namespace vidadi
