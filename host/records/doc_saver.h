#pragma once
// How the window that shows a viewer document saves it. The viewer table's
// own SaveDocument and SaveDocumentAs go from the handle straight to that
// window's Save. Main thread only.

#include <functional>

#include "verd_types.h"

namespace verdant {

/// While it lives, saving `doc` through the table runs the window's save.
class DocSaver {
 public:
  /// Saves, asking for a file name first when `choosePath` is set or the
  /// document has none; false when the user cancelled.
  using SaveProc = std::function<bool(bool choosePath)>;

  DocSaver(VXDoc doc, SaveProc save);
  ~DocSaver();
  DocSaver(const DocSaver&) = delete;
  DocSaver& operator=(const DocSaver&) = delete;

  /// Saves a viewer document through the window that shows it. Raises
  /// kErrBadParameter naming `what` when no window shows it.
  static bool Save(VXDoc doc, bool choosePath, const char* what);

 private:
  VXDoc doc_;
};

}  // namespace verdant
