#pragma once
// The annotation-handler records plug-ins registered, one per subtype. A
// withdrawn record is never called again: every use looks the record up
// here first. Main thread only.

#include <map>

#include "verd_annot_handler_record.h"

namespace verdant {

class AnnotHandlers {
 public:
  /// Takes a record for the subtype its GetType answers, replacing an
  /// earlier one of that subtype. kErrBadParameter for a null record, one
  /// of another size or one without GetType.
  static void Register(VerdAnnotHandlerRecord* record);
  /// Withdraws a record; unknown ones are ignored.
  static void Unregister(VerdAnnotHandlerRecord* record);
  /// The record of a subtype, or null.
  static VerdAnnotHandlerRecord* OfType(SXAtom subtype);
  /// The record that handles an annotation's subtype, or null.
  static VerdAnnotHandlerRecord* Of(PDAnnot annot);
  static bool IsRegistered(const VerdAnnotHandlerRecord* record);

 private:
  static std::map<SXAtom, VerdAnnotHandlerRecord*>& records();
};

}  // namespace verdant
