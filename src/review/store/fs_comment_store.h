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
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "qshft_table.h"
#include "review/store/review_folder.h"
#include "verd_types.h"

namespace vidadi {

class FSVidadItore {
 public:
  FSVidadItore(PDDoc doc, std::u16string user, std::unique_ptr<ReviewFolder> folder);
  /// A store over a folder of the disk (an absolute POSIX path).
  FSVidadItore(PDDoc doc, std::u16string user, SXFileSys fileSys, std::string folder);
  ~FSVidadItore();
  FSVidadItore(const FSVidadItore&) = delete;
  FSVidadItore& operator=(const FSVidadItore&) = delete;

  /// Imports every reviewer file (with `ignoreOwn` not the user's own).
  /// False, with nothing changed, when the folder cannot be listed.
  /// Answers when it is done, as Sync does.
  bool Init(QSHFTContext engine, bool ignoreOwn);

  enum class SyncResult { kDone, kFailed, kPathRefused };
  /// With `update`, replaces each other reviewer's comments whose file
  /// changed and removes those whose file left; with `publish`, writes the
  /// user's comments to the user's file. A folder that cannot be reached
  /// changes nothing in the document, and the next sync tries again.
  /// Answers when it is done: a server's slowness holds up the caller (up
  /// to the connection's silence limit), though no events run meanwhile. A
  /// sync under way in the background is given up first, and a publish it
  /// was asked for is done by this one.
  SyncResult Sync(QSHFTContext engine, bool publish, bool update);
  /// The same sync, for the window: a server's folder is read and written
  /// in the background, and `finished` runs with the outcome in a later idle
  /// turn (at once for a folder of the disk); it must leave the store be.
  /// A sync asked for while one is under way follows it. Destroying the
  /// store first drops the work without calling `finished`.
  using SyncFinished = std::function<void(SyncResult)>;
  void StartSync(QSHFTContext engine, bool publish, bool update, SyncFinished finished);
  /// The publish of a document about to close, for the window: gives up
  /// the work under way (doing the publish it was asked for), takes the
  /// user's comments now and has the folder send them after the document
  /// is gone (ReviewFolder::SendAfterClosing). Answers once they are taken.
  SyncResult SendAsClosing(QSHFTContext engine, bool publish);
  /// The same for init (which gives up a sync under way).
  void StartInit(QSHFTContext engine, bool ignoreOwn, SyncFinished finished);
  /// Whether a folder store of the document reads or writes its folder in
  /// the background now (its review's exchange is not over yet).
  static bool WorkUnderWay(PDDoc doc);

  PDDoc doc() const { return doc_; }
  const ReviewFolder& folder() const { return *folder_; }
  /// The version each other reviewer's file had when last read, by base
  /// name; none: read it again at the next sync.
  const std::map<std::string, std::optional<FileVersion>>& fileVersions() const {
    return fileVersions_;
  }

 private:
  /// A sync's steps, each handing on to the next when its folder step
  /// answered (fs_comment_store_steps.cpp).
  struct SyncRun;
  void RunSync(QSHFTContext engine, bool publish, bool update, bool background,
               SyncFinished finished);
  void RunInit(QSHFTContext engine, bool ignoreOwn, bool background, SyncFinished finished);
  void TakeInitFiles(FolderListing listing);
  void ImportInitFile(const ReviewerFile& file);
  void UpdateDocument();
  void TakeChanges(FolderListing listing);
  void ReadChanged(std::size_t at);
  void ReadBatch(std::size_t at, std::size_t end);
  void ApplyChanges();
  void WriteOwnFile();
  void WriteInFolder(const std::string& name, const FolderProblem& made);
  void WriteOwnComments(const std::string& name);
  /// Runs a step; in the background a failure is said and ends the sync.
  void Continue(const std::function<void()>& step);
  void EndSync(SyncResult result);
  /// Gives up the sync under way, closing what it opened.
  void DropSync();
  /// Gives up the work under way and what follows it, answering who was
  /// to be told, and whether a publish was asked for (into `publish`).
  std::vector<SyncFinished> GiveUpUnderWay(bool& publish);

  /// The folder's files, or none after telling the user why it cannot be
  /// read. A missing folder is an empty one while nothing was read from it.
  std::optional<FolderListing> Listed(FolderListing listing, bool missingIsEmpty);
  /// Opens a reviewer's file; a server's file that cannot be read is noted
  /// in `refused`.
  ZilDoc Open(const ReviewerFile& file, std::vector<RefusedEntry>& refused);
  void TellRefused(const std::vector<RefusedEntry>& refused);
  /// Leaves the files past the most one sync reads for a later one (saying
  /// so); answers how many were left.
  std::size_t KeepForLater(std::vector<const ReviewerFile*>& files);
  static bool IsBatch(QSHFTContext engine);

  // A review folder may hold a great many files: one sync reads a bounded
  // number of them, the rest at later syncs, and fetches a few side by side.
  static constexpr std::size_t kMostFilesPerSync = 500;
  static constexpr std::size_t kFetchedSideBySide = 8;
  /// A reply of a reviewer who stays to a comment that went, by /NM and page.
  struct KeptReply {
    std::int32_t page;
    std::string name;
    std::int32_t parentPage;
    std::string parentName;
  };
  /// Deletes, as one undo step, the comments of these authors (UTF-8) with
  /// their replies, but for the replies of other authors, which it answers.
  std::vector<KeptReply> DeleteCommentsOfAuthors(const std::set<std::string>& authors);
  /// Has each kept reply answer the comment of its parent's name once more,
  /// or deletes it when that comment did not come back.
  void ThreadKeptReplies(const std::vector<KeptReply>& kept);

  std::map<std::string, std::optional<FileVersion>> fileVersions_;
  std::unique_ptr<ReviewFolder> folder_;
  std::u16string user_;
  PDDoc doc_;
  std::unique_ptr<SyncRun> run_;  // the init or sync under way, if any
  /// A sync asked for while another was under way, to follow it.
  struct QueuedSync {
    QSHFTContext engine = nullptr;
    bool publish = false;
    bool update = false;
    std::vector<SyncFinished> finished;
  };
  std::optional<QueuedSync> queued_;
};

}  // namespace vidadi
