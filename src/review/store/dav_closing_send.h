#pragma once
// The last send of a folder review's document that closed while its
// comments were still to go to a WebDAV server: the comments were taken as
// the document closed, and a folder object of the send's own writes them
// in the background, after the document and its store are gone, so that
// closing never waits for a slow server. A send that fails keeps the
// comments in a file of the user's data folder and says where, so nothing
// is lost.
//
// Owner: the sends themselves, kept in one list until each ends; the
// plug-in's shutdown finishes those still under way (FinishAll). Main
// thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "review/store/dav_review_folder.h"

namespace vidadi {

class DavClosingSend {
 public:
  /// What a send writes: the FDF bytes as `fileName` in the folder, after
  /// the notice (none when `noticeText` is empty).
  struct Content {
    std::string fileName;
    std::string noticeName;
    std::string noticeText;
    std::shared_ptr<const std::string> bytes;
  };

  /// Starts a send in the background; it answers nobody, and tells the
  /// user only when it fails.
  static void Start(const std::string& folderURL, Content content);
  /// Whether a send is still under way.
  static bool UnderWay();
  /// A later write of a file that a send still has to write waits for it,
  /// so that the older comments never land over the newer ones: `then`
  /// runs once no send of the file's URL is under way (at once when none
  /// is). Answers a number for Forget, 0 when `then` ran already.
  static std::uint64_t AfterSendsOf(const std::string& fileURL, std::function<void()> then);
  /// Drops a wait of AfterSendsOf (its waiter went); `then` never runs.
  static void Forget(std::uint64_t wait);
  /// The same for a caller that waits: finishes the file's sends now.
  static void FinishSendsOf(const std::string& fileURL);
  /// Finishes every send still under way, each waiting for its server (up
  /// to the connection's silence limit) with no events run: for the
  /// plug-in's shutdown, when no idle turn will come. Answers true.
  static bool FinishAll();

  ~DavClosingSend();
  DavClosingSend(const DavClosingSend&) = delete;
  DavClosingSend& operator=(const DavClosingSend&) = delete;

 private:
  DavClosingSend(const std::string& folderURL, Content content);

  std::string FileURL() const { return folder_.WhereIs(content_.fileName); }
  /// Starts the steps in the background.
  void Begin();
  /// Starts the send over in the foreground and waits for it; it is gone after.
  void Finish();
  /// The steps, each handing on to the next as the folder answers.
  void MakeFolder();
  void WriteNotice();
  void WriteComments();
  /// The send is over: a failure is said, then the send goes.
  void End(const FolderProblem& problem);
  /// Keeps the comments in the user's data folder; answers the file's
  /// path, or empty with `why`.
  std::string KeepComments(std::string& why) const;

  DavReviewFolder folder_;
  Content content_;
  bool started_ = false;  // else it waits for an earlier send of its file
};

}  // namespace vidadi
