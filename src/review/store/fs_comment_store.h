#pragma once
// FSVidadItore: the folder comment store. A review kept in a folder gives
// every reviewer one FDF file there, named for the reviewer
// (reviewer_file_names.h), and a "folderinfo.txt" that names the reviewed
// document. Init brings the folder's comments into the document; sync
// writes the user's own file and brings in the files that changed since the
// store last read them. The folder is one of the disk or a WebDAV server's
// (review_folder.h); what the store reads and writes is the same for both.
//
// Owner: the "FSVidadItore" script object (folder_store_object.h), which
// destroys it when the engine collects the object. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "qshft_table.h"
#include "review/store/review_folder.h"
#include "verd_types.h"

namespace vidadi {

class FSVidadItore {
 public:
  FSVidadItore(PDDoc doc, std::u16string user, std::unique_ptr<ReviewFolder> folder);
  /// A store over a folder of the disk (an absolute POSIX path).
  FSVidadItore(PDDoc doc, std::u16string user, SXFileSys fileSys, std::string folder);

  /// Imports every reviewer file (with `ignoreOwn` not the user's own).
  /// False, with nothing changed, when the folder cannot be listed.
  bool Init(QSHFTContext engine, bool ignoreOwn);

  enum class SyncResult { kDone, kFailed, kPathRefused };
  /// With `update`, replaces each other reviewer's comments whose file
  /// changed and removes those whose file left; with `publish`, writes the
  /// user's comments to the user's file. A folder that cannot be reached
  /// changes nothing in the document, and the next sync tries again.
  SyncResult Sync(QSHFTContext engine, bool publish, bool update);

  PDDoc doc() const { return doc_; }
  const ReviewFolder& folder() const { return *folder_; }
  /// The version each other reviewer's file had when last read, by base
  /// name; none: read it again at the next sync.
  const std::map<std::string, std::optional<FileVersion>>& fileVersions() const {
    return fileVersions_;
  }

 private:
  bool UpdateDocument(QSHFTContext engine);
  SyncResult WriteOwnFile(QSHFTContext engine);
  /// The folder's files, or none after telling the user why it cannot be
  /// read. A missing folder is an empty one while nothing was read from it.
  std::optional<FolderListing> List(bool missingIsEmpty);
  /// Opens a reviewer's file; a server's file that cannot be read is noted
  /// in `refused`.
  ZilDoc Open(const ReviewerFile& file, std::vector<RefusedEntry>& refused);
  void TellRefused(const std::vector<RefusedEntry>& refused);
  /// Leaves the files past the most one sync reads for a later one (saying
  /// so); answers how many were left.
  std::size_t KeepForLater(std::vector<const ReviewerFile*>& files);
  /// Opens the files in order, fetching a few ahead side by side; `read`
  /// gets each file's document (null when it could not be read).
  template <typename Read>
  void OpenInTurn(const std::vector<const ReviewerFile*>& files, std::vector<RefusedEntry>& refused,
                  Read&& read);
  void WriteFolderNotice();
  /// Deletes, as one undo step, the comments of these authors (UTF-8).
  void DeleteCommentsOfAuthors(const std::set<std::string>& authors);

  std::map<std::string, std::optional<FileVersion>> fileVersions_;
  std::unique_ptr<ReviewFolder> folder_;
  std::u16string user_;
  PDDoc doc_;
};

}  // namespace vidadi
