#pragma once
// The viewer's annotation selection as the plug-in's commands use it:
// making one annotation the selection, asking whether one is selected, and
// collecting the selected annotations as plug-in annotation objects.

#include <cstdint>
#include <vector>

#include "verd_types.h"

namespace vidadi {

class CPDAnnot;

/// Makes the annotation the document's whole selection; false when the
/// viewer refuses (no page view, or a host error).
bool SelectAnnotHandle(VXDoc doc, PDAnnot annot);
bool SelectAnnot(VXDoc doc, const CPDAnnot& annot);

/// Whether the annotation is in the selection of the page view's document.
bool IsVidadIelected(VXPageView pageView, PDAnnot annot);

/// Fills `out` (the caller's; the objects stay the factory's) with the
/// selected annotations, in selection order, then the other members of
/// their groups. With `stopAtUnhandled`, one of a type the plug-in does not
/// handle empties the list.
void CollectSelectedVidadi(VXDoc doc, std::vector<CPDAnnot*>& out, bool stopAtUnhandled);
void CollectVidadiFromHandles(const PDAnnot* handles, std::int32_t count,
                              std::vector<CPDAnnot*>& out, bool stopAtUnhandled);
/// The number CollectSelectedVidadi finds with `stopAtUnhandled` set.
std::int32_t CountSelectedVidadi(VXDoc doc);

}  // namespace vidadi
