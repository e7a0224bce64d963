#pragma once
// The warning that a reviewer changed someone else's comment in an e-mail
// review or an approval: the change stays, but the one who made the
// comment will not see it as theirs. Moving or opening a note's pop-up is
// no change of the comment. Several changes in one step give one warning,
// at the end of the step; the warning waits for the next idle time.
//
// Owner: one watcher, made by the init sequence ("InstallEmailCollisionWarning")
// and ended by the term sequence. Main thread only.

#include "model/pd_annot_factory_observer.h"

namespace vidadi {

/// Whether a change with these new properties (and, when given, the old
/// ones: entries that did not change are no change) is harmless: only
/// "modDate", and at most one of "popupRect" and "popupOpen".
bool IsHarmlessCommentChange(const CAgg* newProps, const CAgg* oldProps);

/// While one lives, comment changes are the program's own work for the
/// user (the read-only marks of a final approval): none of them warns.
class StNoCollisionWarning {
 public:
  StNoCollisionWarning();
  ~StNoCollisionWarning();
  StNoCollisionWarning(const StNoCollisionWarning&) = delete;
  StNoCollisionWarning& operator=(const StNoCollisionWarning&) = delete;
};

class CEmailCollisionWatch : public CPDAnnotFactoryObserver {
 public:
  static bool Install();
  static bool Remove();

  void OnRecordChange(AnnotChangeKind kind, CPDAnnot* annot, CAgg* newProps,
                      CAgg* oldProps) override;
  void OnBatchBegin(PDDoc doc) override;
  void OnBatchEnd(PDDoc doc, const TextString* undoTitle, const TextString* redoTitle,
                  bool discard) override;

 private:
  static void WarnAtIdle(void* data);
  void Schedule();

  int batchDepth_ = 0;
  bool pending_ = false;
  bool scheduled_ = false;
};

}  // namespace vidadi
