#pragma once
// Forms: the calculation scripts of a document's form fields (see
// forms_table.h, RunCalculations).

#include <cstdint>

#include "verd_types.h"

namespace verdant::forms {

std::int32_t RunCalculations(PDDoc doc, SXCabinet event);

}  // namespace verdant::forms
