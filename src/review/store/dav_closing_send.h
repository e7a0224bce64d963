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
  /// Finishes every send still under way, each waiting for its server (up
  /// to the connection's silence limit) with no events run: for the
  /// plug-in's shutdown, when no idle turn will come. Answers true.
  static bool FinishAll();

  ~DavClosingSend();
  DavClosingSend(const DavClosingSend&) = delete;
  DavClosingSend& operator=(const DavClosingSend&) = delete;

 private:
  DavClosingSend(const std::string& folderURL, Content content);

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
};

}  // namespace vidadi
