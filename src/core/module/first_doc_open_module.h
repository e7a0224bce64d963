#pragma once
// A module whose work waits for the first document the user opens: it
// listens for the host's "document did open" notice once, does its work,
// and stops listening. Subclasses say what the work is.
//
// Owner: the start-up step that makes the subclass; listening ends with it.
// Main thread only.

#include "core/module/module.h"
#include "verd_notifications.h"
#include "verd_types.h"

namespace vidadi {

class CFirstDocOpenModule : public CModule {
 public:
  /// Starts listening for the first opened document.
  bool Init() final;

 protected:
  CFirstDocOpenModule() = default;
  ~CFirstDocOpenModule();

  /// Runs once, for the first document that opens (null when the notice
  /// named none). A host error raised inside is written to the warning
  /// channel under `what`.
  virtual void OnFirstDocOpened(PDDoc doc) = 0;
  /// What the work is, in the warning channel's words ("make the review registry").
  virtual const char* what() const = 0;

 private:
  static void OnDocDidOpen(const VerdNotice* notice, void* data);
  void StopListening();

  VerdCallback opened_ = nullptr;
};

}  // namespace vidadi
