#pragma once
// A new page whose contents and resources are those of a form XObject.

#include <cstdint>

#include "verd_types.h"

namespace vidadi {

/// A new page of the form's /BBox at `index` of the document, drawing the
/// form's decoded data with a copy of its /Resources. The caller releases
/// the page; null when the host made none. Host errors travel on.
PDPage NewPageFromForm(PDDoc doc, std::int32_t index, ZilObj form);

}  // namespace vidadi
