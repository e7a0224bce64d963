#pragma once
// A browser-based review's copy records its review when it opens: the
// copy's own script calls registerReview. While that script runs for a
// document opened from a web address, the review it registers is recorded
// as a browser-based review (type 0, located by the address), also when
// the application's window rather than the external window shows it.
// Main thread only.

#include "verd_types.h"

namespace vidadi {

class StBrowserReviewScript {
 public:
  explicit StBrowserReviewScript(PDDoc doc);
  ~StBrowserReviewScript();
  StBrowserReviewScript(const StBrowserReviewScript&) = delete;
  StBrowserReviewScript& operator=(const StBrowserReviewScript&) = delete;

  /// Whether a browser review's script runs for the document now.
  static bool IsRunningFor(PDDoc doc);

 private:
  PDDoc doc_;
  PDDoc outer_;
};

}  // namespace vidadi
