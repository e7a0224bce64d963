#pragma once
// StAlertScope: while it lives, the host's alerts and dialogs belong to one
// viewer document: they come up over its window and name it, whichever
// window is in front.
//
// Main thread; scopes nest and end in the reverse order of their making.

#include "verd_types.h"

namespace vidadi {

class StAlertScope {
 public:
  /// `doc` null: the alerts belong to no document (none is brought forward).
  explicit StAlertScope(VXDoc doc);
  ~StAlertScope();
  StAlertScope(const StAlertScope&) = delete;
  StAlertScope& operator=(const StAlertScope&) = delete;

 private:
  bool open_ = false;
};

}  // namespace vidadi
