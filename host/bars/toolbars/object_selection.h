#pragma once
// The selections of plug-ins' kinds (verd_selection_server.h): per viewer
// document at most one object, which the host keeps but never reads. The
// model behind VerdView's "tool selection" operations. Main thread only.

#include <map>
#include <vector>

#include "verd_selection_server.h"

namespace verdant {

class ObjectSelections {
 public:
  static ObjectSelections& Instance();

  /// kErrBadParameter for a bad record; a kind registered again stays one.
  void Register(const VerdSelectionServer* server);
  /// kErrBadParameter for a kind nobody registered.
  void Set(VXDoc doc, SXAtom kind, void* data);
  void Clear(VXDoc doc);
  /// The kind of the document's selection, or kNullAtom.
  SXAtom KindOf(VXDoc doc) const;
  void* DataOf(VXDoc doc) const;

 private:
  struct Selected {
    SXAtom kind = kNullAtom;
    void* data = nullptr;
  };
  std::vector<SXAtom> kinds_;
  std::map<VXDoc, Selected> selected_;
};

}  // namespace verdant
