#pragma once
// Who a script is, kept for a call-back it leaves for later (a discovery
// handler, a dialog's idle call-back). Such a call comes from the program's
// idle work, which runs behind a barrier that lends it nothing of the
// script waiting below; the call-back is called as the script that left
// it: a document's own script stays one (isolated, and marked as a comments
// file's when it was), and the user's own script (the console, a batch run,
// the program's start-up) keeps its kind, and so its trust.

#include "qshft_table.h"
#include "verd_types.h"

namespace vidadi {

/// Private data of an event run for a tool button that a trusted script
/// made (no script can set or read it): its dialogs are trusted.
inline constexpr const char* kTrustedMakerKey = "TrustedMaker";

class ScriptOrigin {
 public:
  /// The script that runs now in the engine.
  static ScriptOrigin Current(QSHFTContext engine);

  /// Calls `method` of the object with the argument list (null: none) as
  /// that script; answers as CallScriptMethod.
  bool Call(QSHFTObject object, const char* method, QSHFTObject args, QSHFTValue result) const;

 private:
  bool documentsOwn_ = false;
  bool fromFile_ = false;
  bool trustedMaker_ = false;
  SXAtom type_ = kNullAtom;  // the user's own kind found, or null for none
  SXAtom name_ = kNullAtom;
};

}  // namespace vidadi
