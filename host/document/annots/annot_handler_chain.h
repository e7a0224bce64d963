#pragma once
// The document-level annotation handlers, per subtype. For a subtype the
// latest registration is asked first; a record without a procedure passes
// the question to the one registered before it, and the last word is the
// host's default.

#include <cstdint>
#include <vector>

#include "pdmodel_table.h"

namespace verdant {

namespace pdmodel {
void RegisterAnnotHandler(PDAnnotHandlerRec* handler);
void UnregisterAnnotHandler(PDAnnotHandlerRec* handler);
PDAnnotHandlerRec* AnnotHandlerOfType(SXAtom subtype);
}  // namespace pdmodel

/// The records of a subtype, the one asked first first.
std::vector<PDAnnotHandlerRec*> AnnotHandlersOf(SXAtom subtype);

/// What the host asks of the handlers of an annotation's subtype.
bool AnnotShouldPrint(PDAnnot annot);
bool AnnotCanImport(PDDoc doc, PDPage page, PDAnnot incoming);
bool TellAnnotCopied(PDAnnot source, PDAnnot copy);
/// The appearance stream for a state: the handler's, else the normal
/// appearance (of the /AS state when /N holds several), else the null object.
ZilObj AnnotAppearance(PDAnnot annot, std::uint32_t which, std::int32_t state);

}  // namespace verdant
