#pragma once
// CPDLineObserver: rebuilds a Line's appearance when its contents change
// while the contents are shown as its caption. One instance for the whole
// plug-in; the Line type's register step adds it to the annotation factory.

#include "model/pd_annot_observer.h"

namespace vidadi {

class CPDLineObserver : public CPDAnnotObserver {
 public:
  void OnDidChange(CPDAnnot* annot, CAgg& props) override;
};

CPDLineObserver& LineObserver();

}  // namespace vidadi
