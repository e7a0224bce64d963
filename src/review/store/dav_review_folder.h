#pragma once
// A review folder on a WebDAV server, reached through the program's WebDAV
// client (src/net/dav): listed with PROPFIND (depth 1), each file read
// with GET into a private local copy, the user's file written with PUT,
// the folder made with MKCOL when it is missing.
//
// A server's listing is not taken on trust: an entry is one of the store's
// files only when it names a file right inside the folder, and what is
// read or written is always the folder's URL and that file's name, never
// an address the server gave. A file is read as FDF only when it begins
// as one.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "net/dav/dav_exchange.h"
#include "net/dav/dav_item_properties.h"
#include "net/dav/dav_request.h"
#include "review/store/dav_folder_login.h"
#include "review/store/review_folder.h"

namespace vidadi {

class DavReviewFolder final : public ReviewFolder {
 public:
  /// `folderURL`: an absolute http or https URL in canonical form, ending
  /// in "/" (FolderURLOf).
  explicit DavReviewFolder(std::string folderURL);
  ~DavReviewFolder() override;
  DavReviewFolder(const DavReviewFolder&) = delete;
  DavReviewFolder& operator=(const DavReviewFolder&) = delete;

  /// The folder URL a text names: http or https, with a server, no query
  /// or fragment; canonical, with a final "/". Empty, with the reason in
  /// `why`, for a text that names none.
  static std::string FolderURLOf(const std::string& text, std::string& why);
  /// The name of the file an entry URL of a listing names when that file
  /// lies right inside `folderURL` (escapes decoded); empty otherwise.
  static std::string ChildName(const std::string& folderURL, const std::string& entryURL);

  std::string Where() const override { return folderURL_; }
  std::string WhereIs(const std::string& fileName) const override;
  void Begin() override;
  FolderListing List() override;
  /// Fetches the files with GET side by side; OpenFDF then takes what came.
  void Prefetch(const std::vector<const ReviewerFile*>& files) override;
  ZilDoc OpenFDF(const ReviewerFile& file, FolderProblem& problem) override;
  void CloseFDF(ZilDoc fdf) override;
  bool IsOnServer() const override { return true; }
  /// Always: the file's URL is made here, inside the folder.
  bool MayWrite(QSHFTContext, const std::string&) const override { return true; }
  FolderProblem MakeFolder() override;
  void WriteOnce(const std::string& fileName, const std::string& text) override;
  FolderProblem WriteOwnComments(PDDoc doc, const std::string& fileName) override;
  /// Takes the comments now; a send of its own (dav_closing_send.h) writes
  /// them once the document is gone.
  FolderProblem SendAfterClosing(PDDoc doc, const std::string& fileName,
                                 const std::string& noticeName,
                                 const std::string& noticeText) override;
  /// Writes FDF bytes taken before as the file, blocking or in the
  /// background as the folder is set.
  void WriteBytesThen(const std::string& fileName, std::shared_ptr<const std::string> bytes,
                      Then<FolderProblem> then);

  // In the background (dav_review_folder_background.cpp): the same
  // exchanges, read as the host's idle processing hands their answers over.
  void SetInBackground(bool background) override { background_ = background; }
  void Cancel() override;
  void ListThen(Then<FolderListing> then) override;
  void PrefetchThen(const std::vector<const ReviewerFile*>& files, ThenDone then) override;
  void MakeFolderThen(Then<FolderProblem> then) override;
  void WriteOnceThen(const std::string& fileName, const std::string& text, ThenDone then) override;
  void WriteOwnCommentsThen(PDDoc doc, const std::string& fileName,
                            Then<FolderProblem> then) override;

 private:
  /// What the user reads for a failed exchange.
  std::string Reason(std::int32_t status, std::int32_t networkError,
                     const std::string& failure) const;
  FolderProblem Problem(std::int32_t status, std::int32_t networkError,
                        const std::string& failure) const;

  /// One entry of the folder's listing into `listing` (and the names seen).
  void TakeEntry(const dav::DavItemProperties& properties, const std::string& url,
                 FolderListing& listing);
  static void SortFiles(FolderListing& listing);
  /// The user's own comments of the document as FDF bytes.
  static FolderProblem ExportOwnComments(PDDoc doc, std::string& bytes);
  dav::DavRequestSpec OwnFileSpec(const std::string& fileName, const std::string& bytes) const;
  dav::DavRequestSpec NoticeSpec(const std::string& fileName, const std::string& text) const;
  /// What an upload's answer means for the store.
  FolderProblem Written(std::int32_t sent, const dav::DavReply& reply) const;
  /// Starts an exchange in the background; `done` runs in a later idle turn.
  void Exchange(std::vector<dav::DavRequestSpec> specs, dav::DavExchange::Done done);
  void MakeFolderWithMKCOL(Then<FolderProblem> then);

  std::string folderURL_;
  DavFolderLogin login_;
  bool background_ = false;
  /// The exchange under way in the background: one at a time, since a
  /// sync's steps follow one another.
  std::unique_ptr<dav::DavExchange> pending_;
  /// The user's file waits for a closed document's send of it (its wait's
  /// number), so that the older comments do not land last.
  std::uint64_t waitingOnSend_ = 0;
  /// A file's GET: what SendDavRequest answered, and the bytes that came.
  struct Fetched {
    std::int32_t sent = -1;
    dav::DavReply reply;
    std::string bytes;
  };
  /// Fetches one file (the caller has made the entry).
  dav::DavRequestSpec FetchSpec(const ReviewerFile& file, Fetched& into) const;
  ZilDoc OpenFetched(Fetched& fetched, FolderProblem& problem);

  std::map<ZilDoc, SXPath> copies_;            // the local copy each open FDF was read from
  std::map<std::string, Fetched> prefetched_;  // by location, until OpenFDF takes them
  /// What this sync's listing showed: that the folder is there, and the
  /// names in it (the notice need not be sent again).
  bool listed_ = false;
  std::set<std::string> names_;
};

}  // namespace vidadi
