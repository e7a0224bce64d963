#pragma once
// The module that, once the first document has opened, hooks the pop-up
// note window's menu so that it offers the comment commands of the
// comments' context menu.

#include "core/module/first_doc_open_module.h"

namespace vidadi {

class CNoteMenuOnFirstDocOpen final : public CFirstDocOpenModule {
 public:
  CNoteMenuOnFirstDocOpen() = default;
  ~CNoteMenuOnFirstDocOpen() = default;

 private:
  void OnFirstDocOpened(PDDoc doc) override;
  const char* what() const override { return "add the comment commands to the note menu"; }
};

/// Start-up and shutdown steps: the one module.
bool CreateFirstDocOpenModule();
bool DestroyFirstDocOpenModule();

}  // namespace vidadi
