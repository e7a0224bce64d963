#pragma once
// The stored style of the FreeText tools (one per intent), and the tools'
// preview of a new box drawn in it.

#include "core/geometry/double_rect.h"
#include "types/freetext/free_text_drawing.h"
#include "verd_types.h"

namespace vidadi {

class CContentStreamWriter;

/// The defaults stored for the FreeText tool of the intent (kNullAtom or
/// "FreeText" for the plain box).
ToolStyle GetFreeTextToolDefaults(SXAtom intent);
/// A new box as the plain box tool would make it.
void DrawDefaultFreeTextBox(CContentStreamWriter& writer, const DoubleRect& box);

}  // namespace vidadi
