#pragma once
// The folder a folder comment store keeps its reviewers' files in, and the
// two ways of reaching one: a folder of the host's disk
// (local_review_folder.h) or a WebDAV server's folder (dav_review_folder.h).
// The store's own work, which files to read and what to write, is the
// same over both (fs_comment_store.h).
//
// Owner: the store that reaches the folder. Main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qshft_table.h"
#include "verd_types.h"

namespace vidadi {

/// When a file was last written, to the nanosecond where the disk keeps it.
struct FileDate {
  std::int64_t seconds = 0;
  std::int32_t nanoseconds = 0;
  auto operator<=>(const FileDate&) const = default;
};

/// What tells one writing of a file from the next: the server's entity tag
/// where it gives one, else the date it was last written.
struct FileVersion {
  std::string tag;
  FileDate date;
  /// Whether `now` is a newer writing than this one. Tags differ or not,
  /// weak or strong alike: a server may call a file's tag weak while the
  /// file is just written and strong a moment later, the same writing. A
  /// date counts only when it moved on, so that a clock set back does not
  /// read a file again.
  bool ChangedTo(const FileVersion& now) const {
    if (!tag.empty() || !now.tag.empty()) return OpaqueTag(tag) != OpaqueTag(now.tag);
    return now.date > date;
  }
  bool operator==(const FileVersion&) const = default;

 private:
  static std::string_view OpaqueTag(std::string_view tag) {
    return tag.starts_with("W/") ? tag.substr(2) : tag;
  }
};

struct ReviewerFile {
  std::string name;      // the file's name in the folder
  std::string baseName;  // the name less its extension
  std::u16string reviewer;
  std::string location;                // absolute path or URL, for reading it
  std::optional<FileVersion> version;  // none when the file could not be looked at
};

/// Why a folder or a file could not be reached: a host file code, or the
/// reason in words (from a server), or both empty for none.
struct FolderProblem {
  std::int32_t code = 0;
  std::string reason;
  bool missing = false;  // the folder is not there (nothing else went wrong)
  bool failed() const { return code != 0 || !reason.empty() || missing; }
};

/// An entry of a folder's listing that the store would not take as one of
/// its files, and why.
struct RefusedEntry {
  std::string where;
  std::string why;
};

struct FolderListing {
  std::vector<ReviewerFile> files;  // in name order
  /// Entries left alone: a server that names things outside the folder.
  std::vector<RefusedEntry> refused;
  /// Set when the folder could not be listed: the files are then empty and
  /// mean nothing.
  FolderProblem problem;
};

class ReviewFolder {
 public:
  virtual ~ReviewFolder() = default;

  /// The folder as the user reads it (a path or a URL), and a file in it.
  virtual std::string Where() const = 0;
  virtual std::string WhereIs(const std::string& fileName) const = 0;

  /// Called as each init or sync starts: a login the user declined during
  /// the last one may be asked for again.
  virtual void Begin() {}
  /// The folder's reviewer files (every name ending in ".fdf", any letter
  /// case).
  virtual FolderListing List() = 0;
  /// Opens a listed file as an FDF document, which the caller hands back
  /// to CloseFDF; null with the reason.
  virtual ZilDoc OpenFDF(const ReviewerFile& file, FolderProblem& problem) = 0;
  /// Says which files OpenFDF is asked for next, so that a folder on a
  /// server can fetch them side by side. Nothing for a folder of the disk.
  virtual void Prefetch(const std::vector<const ReviewerFile*>& /*files*/) {}
  /// Closes an FDF document of OpenFDF (and lets go of what it was read from).
  virtual void CloseFDF(ZilDoc fdf);
  /// Whether the folder is a server's. A server's failures are said in
  /// the server's words, and so is a file that cannot be read (a file in a
  /// folder of the disk may be half written by a reviewer's program at that
  /// moment: it is read again at the next sync without a word).
  virtual bool IsOnServer() const = 0;

  /// Whether a script of the engine may have the file written there;
  /// asked before anything is made.
  virtual bool MayWrite(QSHFTContext engine, const std::string& fileName) const = 0;
  /// Makes the folder when it is missing (not the folders above it).
  virtual FolderProblem MakeFolder() = 0;
  /// Writes `text` as the file unless one of that name is there already.
  /// Best effort: the review works without it.
  virtual void WriteOnce(const std::string& fileName, const std::string& text) = 0;
  /// Writes the user's own comments of the document as the file.
  virtual FolderProblem WriteOwnComments(PDDoc doc, const std::string& fileName) = 0;
  /// The last send of a document about to close: the user's comments are
  /// taken now and written as the file, after the notice (`noticeText`
  /// empty: none), as a sync writes them. A folder of the disk writes them
  /// before it answers; a server's folder sends them in the background,
  /// after the document is gone, and answers once they are taken.
  virtual FolderProblem SendAfterClosing(PDDoc doc, const std::string& fileName,
                                         const std::string& noticeName,
                                         const std::string& noticeText);

  // The same steps for a sync that must not hold up the window: each hands
  // its outcome to `then`. A folder of the disk (or one not set to work in
  // the background) answers at once; a server's folder in the background
  // answers in a later idle turn, nothing waiting meanwhile. Destroying the
  // folder, or Cancel, drops a step under way: its `then` never runs.
  template <typename Outcome>
  using Then = std::function<void(Outcome)>;
  using ThenDone = std::function<void()>;
  virtual void SetInBackground(bool /*background*/) {}
  virtual void Cancel() {}
  virtual void ListThen(Then<FolderListing> then) { then(List()); }
  virtual void PrefetchThen(const std::vector<const ReviewerFile*>& files, ThenDone then) {
    Prefetch(files);
    then();
  }
  virtual void MakeFolderThen(Then<FolderProblem> then) { then(MakeFolder()); }
  virtual void WriteOnceThen(const std::string& fileName, const std::string& text, ThenDone then) {
    WriteOnce(fileName, text);
    then();
  }
  virtual void WriteOwnCommentsThen(PDDoc doc, const std::string& fileName,
                                    Then<FolderProblem> then) {
    then(WriteOwnComments(doc, fileName));
  }
};

/// The listing's entry for a file name, when the name is a reviewer file's:
/// base name and reviewer filled in.
std::optional<ReviewerFile> ReviewerFileNamed(const std::string& name);

}  // namespace vidadi
