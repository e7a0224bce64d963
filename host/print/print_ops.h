#pragma once
// VerdView's "printing documents" operation.

#include "verd_types.h"

namespace verdant::print_ops {

bool PrintDoc(PDDoc doc, bool showDialog);

}  // namespace verdant::print_ops
