#pragma once
// CAnnotBackgroundPass: wraps every annotation of one document in its
// CPDAnnot, a little at a time in the host's idle time, so that lists over
// the whole document see every comment. Its position (page, annotation)
// survives between slices. Main thread only.

#include <chrono>
#include <cstdint>

#include "verd_types.h"

namespace vidadi {

class CAnnotBackgroundPass {
 public:
  enum class State : std::int32_t { kRunning = 0, kStopped = 1, kDone = 2 };
  /// A slice of idle time: about 26 ms.
  static constexpr std::chrono::milliseconds kSliceLength{26};

  explicit CAnnotBackgroundPass(PDDoc doc) : doc_(doc) {}
  /// Closes the bracket of a page left half done.
  ~CAnnotBackgroundPass();
  CAnnotBackgroundPass(const CAnnotBackgroundPass&) = delete;
  CAnnotBackgroundPass& operator=(const CAnnotBackgroundPass&) = delete;

  /// Works until done, or, when timed, until the slice is over (after at
  /// least one unit of work). A host error stops the pass.
  void Step(bool timed);
  /// Pages from `first` on changed: a pass that has reached them goes back
  /// to `first`. False when the pass is still before them.
  bool Rewind(std::int32_t first);
  /// Runs again from where it is (after a stop, or to look again).
  void Restart();

  State state() const { return state_; }
  bool IsRunning() const { return state_ == State::kRunning; }
  std::int32_t page() const { return page_; }
  std::int32_t annotIndex() const { return annotIndex_; }

 private:
  /// One page's work; false when the slice ran out on the way.
  bool WorkOnPage(bool timed, bool& worked);
  bool SliceOver() const;
  void ClosePageBracket();

  PDDoc doc_;
  State state_ = State::kRunning;
  std::int32_t page_ = 0;
  /// The next annotation of the page; -1 while its load bracket is not open.
  std::int32_t annotIndex_ = -1;
  std::chrono::steady_clock::time_point sliceStart_{};
};

}  // namespace vidadi
