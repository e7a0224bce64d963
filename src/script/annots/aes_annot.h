#pragma once
// CAESAnnot: the native side of a comment's script object (class "Markup").
//
// At most one script object exists per annotation; it is kept in the
// annotation's client data under "AES", and the engine holds it until the
// annotation goes away. The script object outlives its annotation: from
// then on its methods answer that the comment is gone. Main thread only.

#include "model/pd_annot_observer.h"
#include "qshft_table.h"
#include "verd_types.h"

namespace vidadi {

class CPDAnnot;

/// The function kept as private data "getPDAnnot" on every annotation
/// object: the annotation's handle, or null once it is gone.
using GetPDAnnotProc = PDAnnot (*)(const class CAESAnnot* companion);

class CAESAnnot : public CPDAnnotObserver {
 public:
  /// The annotation's script object in the engine, made on first request;
  /// null without annotation. `companion` (optional) receives its CAESAnnot.
  static QSHFTObject GetScriptObject(QSHFTContext engine, CPDAnnot* annot,
                                     CAESAnnot** companion = nullptr);
  /// The companion of any object of class "Markup", or null.
  static CAESAnnot* Of(QSHFTObject object);
  /// The annotation behind a script object, or null (gone, or not one).
  static CPDAnnot* AnnotOf(QSHFTObject object);

  /// A companion without annotation (the prototype's).
  CAESAnnot() = default;
  /// Forgets the script object and stops observing the annotation.
  ~CAESAnnot() override;
  CAESAnnot(const CAESAnnot&) = delete;
  CAESAnnot& operator=(const CAESAnnot&) = delete;

  CPDAnnot* annot() const { return annot_; }
  /// Releases the engine's hold and erases the "AES" entry.
  void DropScriptObject();

  void OnWillDelete(CPDAnnot* annot) override;
  void OnDestroyed(CPDAnnot* annot) override;

  /// The finaliser of every "Markup" object: deletes its companion.
  static void Finalise(QSHFTObject object);

 private:
  CAESAnnot(QSHFTContext engine, CPDAnnot* annot, QSHFTObject* out);

  CPDAnnot* annot_ = nullptr;
  QSHFTObject object_ = nullptr;
  bool held_ = false;  // the engine holds object_ for the annotation
  bool finalising_ = false;
};

}  // namespace vidadi
