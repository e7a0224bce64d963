#pragma once
// A handler of Squares for the tests: the shared handler with the least a
// subtype adds, counting the handle sets it is asked to drop. Registered
// with the host unless told otherwise.

#include "core/host/cached_atom.h"
#include "core/text/host_text.h"
#include "handlers/viewer/annot/vx_annot_annot_handler.h"

namespace vidadi::testing {

class TestSquareHandler : public CVXAnnotAnnotHandler {
 public:
  explicit TestSquareHandler(bool registered = true) {
    if (registered) Register();
  }

  SXAtom GetType() override { return type_.Get(); }
  StringId DisplayNameId() override { return IDS_FULL_NAME; }
  void GetTypeText(CPDAnnot&, CHostText& out) override {
    out.SetCString("Square", HostTextForm::kPDFText);
  }
  void ForgetHandles(CPDAnnot& annot) override {
    ++forgotten;
    CVXAnnotAnnotHandler::ForgetHandles(annot);
  }
  bool KeepsAspectRatio() override { return keepsAspect; }

  int forgotten = 0;
  bool keepsAspect = false;

 private:
  CachedAtom type_{"Square"};
};

}  // namespace vidadi::testing
