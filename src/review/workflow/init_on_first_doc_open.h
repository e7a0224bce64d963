#pragma once
// The module that makes the review registry when the first document opens,
// so that the document's record is bound, its saves are followed and
// comments coming into it mark its review, before any script asks.
//
// Owner: the start-up sequence makes it; the registry's end deletes it.
// Main thread only.

#include "core/module/first_doc_open_module.h"

namespace vidadi {

class CInitOnFirstDocOpen final : public CFirstDocOpenModule {
 public:
  CInitOnFirstDocOpen() = default;
  ~CInitOnFirstDocOpen() = default;

 private:
  void OnFirstDocOpened(PDDoc doc) override;
  const char* what() const override { return "make the review registry"; }
};

/// Start-up step: the one module. The registry's DestroyInstance ends it.
bool CreateInitOnFirstDocOpen();
void DestroyInitOnFirstDocOpen();

}  // namespace vidadi
