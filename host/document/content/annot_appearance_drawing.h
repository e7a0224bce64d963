#pragma once
// "DigSigPrivHFT".DrawAnnotAppearances: the normal appearances of a page's
// annotations as one content stream of a target document, for page pictures.

#include <cstdint>

#include "verd_types.h"

namespace verdant::digsig {

ZilObj DrawAnnotAppearances(ZilDoc target, PDPage page, const PDAnnot* annots, std::int32_t count,
                            ZilObj resources);

}  // namespace verdant::digsig
