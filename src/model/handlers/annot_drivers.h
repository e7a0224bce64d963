#pragma once
// Annotation drivers: other plug-ins that own a kind of extended annotation
// data ("ExData" with a "Subtype"), registered under that subtype's atom.
// The model calls them at fixed points; a missing driver or entry is skipped
// and the documented default applies. Main thread only.

#include <cstdint>

#include "comments_table.h"
#include "verd_types.h"

namespace vidadi {

/// An atom that names no ExData subtype.
inline constexpr SXAtom kNoExDataSubtype = kNullAtom;

/// Registers or replaces (a null table: registers nothing); the first driver
/// attaches the driver observer to the factory.
void RegisterAnnotDriver(SXAtom key, const AnnotDriverTable* table);
/// The last driver gone detaches the observer.
void UnregisterAnnotDriver(SXAtom key);
/// The table, or null (also for kNoExDataSubtype and kNullAtom).
const AnnotDriverTable* FindAnnotDriver(SXAtom key);
std::size_t AnnotDriverCount();

/// kNoExDataSubtype when the annotation is invalid, not wrapped or has none.
SXAtom ExDataSubtypeOfAnnot(PDAnnot annot);
/// Keeps a named atom, else takes the annotation's; true when one results.
bool ResolveExDataSubtype(SXAtom& key, PDAnnot annot);

void* DriverEndEdit(SXAtom key, void* edit);
bool DriverGetRect(SXAtom key, PDAnnot annot, std::uintptr_t arg, FixedRect& out);
void DriverOnAnnotCopied(SXAtom key, PDAnnot source, PDAnnot copy);
void DriverOnImport(SXAtom key, PDDoc doc, PDPage page, PDAnnot annot);
/// False, with `out` the null object, when no driver read one.
bool DriverReadExData(SXAtom key, ZilDoc doc, ZilObj& out, SXStream in);
/// True when a driver set the cursor for the annotation.
bool DriverSetCursor(SXAtom key, PDAnnot annot, std::uintptr_t cursorArg);

/// Init step: the observer that tells drivers of new annotations.
bool CreateDriverAnnotObserver();
/// Term step: detaches and destroys it and forgets every driver.
bool DestroyDriverAnnotObserver();

}  // namespace vidadi
