#pragma once
// The progress a folder store shows while it reads and writes reviewer
// files: one step per file on the progress monitor over the document's
// window. When the window goes (or, for a store that must have one, is not
// there), the store's work stops with kErrWindowGone.
//
// Owner: the store operation that made it, on the main thread.

#include <cstdint>

#include "string_ids.h"
#include "verd_progress.h"
#include "verd_types.h"

namespace vidadi {

/// Raised when the document's window closed during work that needs it.
inline constexpr std::int32_t kErrWindowGone = 0x300A0014;

class FolderProgress {
 public:
  /// With `mustHaveWindow`, a document no window shows raises at once,
  /// unless the script runs as the user's own batch work (batch runs have
  /// no windows). Without `shown` nothing shows (work in the background,
  /// while the user goes on in the window): only the window is watched.
  FolderProgress(PDDoc doc, bool mustHaveWindow, bool batch, bool shown = true);
  ~FolderProgress();
  FolderProgress(const FolderProgress&) = delete;
  FolderProgress& operator=(const FolderProgress&) = delete;

  void SetText(StringId text);
  void SetSteps(std::int32_t steps);
  /// Moves on to step `index`; raises when the window went and it must stay.
  void Step(std::int32_t index);

 private:
  bool WindowStillThere();

  PDDoc doc_;
  bool raise_;
  VXDoc window_ = nullptr;
  const VerdProgressMonitor* monitor_ = nullptr;
  void* clientData_ = nullptr;
  std::int32_t steps_ = 1;
};

}  // namespace vidadi
