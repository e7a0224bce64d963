#pragma once
// Watchers of annotation changes: of one annotation, or of all of them
// through the factory. Every operation has an empty default, so an observer
// replaces only what it needs. Observers are not owned by what they watch:
// an observer removes itself before it is destroyed. Main thread only.

namespace vidadi {

class CAgg;
class CPDAnnot;

class CPDAnnotObserver {
 public:
  CPDAnnotObserver() = default;
  CPDAnnotObserver(const CPDAnnotObserver&) = default;
  CPDAnnotObserver& operator=(const CPDAnnotObserver&) = default;
  virtual ~CPDAnnotObserver() = default;

  /// The annotation is deleted, or destroyed without having been deleted;
  /// told at most once per annotation, while it is still complete.
  virtual void OnWillDelete(CPDAnnot* /*annot*/) {}
  /// The object is being destroyed: its implementation is gone, only its
  /// identity may be used.
  virtual void OnDestroyed(CPDAnnot* /*annot*/) {}
  /// The outermost change block begins; `props` holds the properties about
  /// to change. The default tells OnWillChange.
  virtual void OnBeginChange(CPDAnnot* annot, CAgg& props) { OnWillChange(annot, props); }
  /// The outermost change block ended; `props` holds the changed properties.
  /// The default tells OnDidChange.
  virtual void OnEndChange(CPDAnnot* annot, CAgg& props) { OnDidChange(annot, props); }
  /// Told only through the defaults of OnBeginChange and OnEndChange.
  virtual void OnWillChange(CPDAnnot* /*annot*/, CAgg& /*props*/) {}
  virtual void OnDidChange(CPDAnnot* /*annot*/, CAgg& /*props*/) {}
  /// The factory's SuspendAnnotObservers / ResumeAnnotObservers (factory-wide
  /// observers only); each observer decides what suspension means to it.
  virtual void OnSuspend() {}
  virtual void OnResume() {}
};

}  // namespace vidadi
