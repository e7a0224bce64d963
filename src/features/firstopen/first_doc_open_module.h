#pragma once
// The module that, once the first document has opened, hooks the pop-up
// note window's menu so that it offers the comment commands of the
// comments' context menu.

#include "core/module/module.h"
#include "verd_notifications.h"
#include "verd_types.h"

namespace vidadi {

class CInitOnFirstDocOpen2 final : public CModule {
 public:
  CInitOnFirstDocOpen2() = default;
  ~CInitOnFirstDocOpen2();

  /// Waits for the first opened document.
  bool Init() override;

 private:
  static void OnDocDidOpen(const VerdNotice* notice, void* data);
  void StopListening();

  VerdCallback opened_ = nullptr;
};

/// Start-up and shutdown steps: the one module.
bool CreateFirstDocOpenModule();
bool DestroyFirstDocOpenModule();

}  // namespace vidadi
