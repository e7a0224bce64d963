#pragma once
// Content streams from bytes and form XObjects from streams.

#include <cstdint>

#include "verd_geometry.h"
#include "verd_types.h"

namespace vidadi {

/// A new stream of the bytes (length below 1: up to the first zero byte)
/// with /BBox (the box, or [0 0 100 100]) and /Resources {/ProcSet [/PDF]},
/// which `resources` receives when given. Flate-compressed when `compress`
/// is set and the text is longer than 300 bytes.
ZilObj MakeContentStream(ZilDoc doc, const char* bytes, std::int32_t length, const FixedRect* bbox,
                         ZilObj* resources, bool compress);

/// Marks a stream as a form XObject, on a copy unless `shared`: /Type,
/// /Subtype, /FormType, /BBox when given, /Matrix the given one applied
/// after a stored one (identity when neither). The null object is answered as is.
ZilObj MakeFormXObjectFromStream(ZilObj stream, const FixedMatrix* matrix, const FixedRect* bbox,
                                 bool shared);

}  // namespace vidadi
