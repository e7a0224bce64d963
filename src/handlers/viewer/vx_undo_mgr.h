#pragma once
// Puts every comment creation, deletion and change the factory reports
// into the undo list of the window showing its document, and groups a
// batch's changes into one step.

#include "model/pd_annot_factory_observer.h"

namespace vidadi {

class CVXUndoMgr : public CPDAnnotFactoryObserver {
 public:
  /// Joins the factory's observers.
  CVXUndoMgr();
  ~CVXUndoMgr() override;
  CVXUndoMgr(const CVXUndoMgr&) = delete;
  CVXUndoMgr& operator=(const CVXUndoMgr&) = delete;

  void OnRecordChange(AnnotChangeKind kind, CPDAnnot* annot, CAgg* newProps,
                      CAgg* oldProps) override;
  void OnBatchBegin(PDDoc doc) override;
  void OnBatchEnd(PDDoc doc, const TextString* undoTitle, const TextString* redoTitle,
                  bool discard) override;
};

/// The one manager, made at start-up and gone at unload.
bool CreateUndoMgr();
bool DestroyUndoMgr();

}  // namespace vidadi
