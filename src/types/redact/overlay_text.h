#pragma once
// The overlay text of a redaction mark laid out in its areas: once in the
// first area, or repeated to fill every area. Drawn into the preview and,
// when the mark has no fill, into the overlay of its own.

#include <vector>

#include "verd_geometry.h"

namespace vidadi {

class CContentStreamWriter;
class CPDRedact;

/// Nothing without overlay text. Raises on host errors; the writers are then
/// the caller's to discard.
void DrawOverlayText(CPDRedact& mark, const std::vector<FixedQuad>& areas,
                     CContentStreamWriter& preview, CContentStreamWriter* overlay);

}  // namespace vidadi
