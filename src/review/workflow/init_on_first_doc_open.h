#pragma once
// The module that makes the review registry when the first document opens,
// so that the document's record is bound, its saves are followed and
// comments coming into it mark its review, before any script asks.
//
// Owner: the start-up sequence makes it; the registry's end deletes it.
// Main thread only.

#include "core/module/module.h"
#include "verd_notifications.h"

namespace vidadi {

class CInitOnFirstDocOpen final : public CModule {
 public:
  CInitOnFirstDocOpen() = default;
  ~CInitOnFirstDocOpen();

  /// Waits for the first opened document.
  bool Init() override;

 private:
  static void OnDocDidOpen(const VerdNotice* notice, void* data);
  void StopListening();

  VerdCallback opened_ = nullptr;
};

/// Start-up step: the one module. The registry's DestroyInstance ends it.
bool CreateInitOnFirstDocOpen();
void DestroyInitOnFirstDocOpen();

}  // namespace vidadi
