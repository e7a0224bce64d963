#pragma once
// CoreTool's "threads of comments" operations (coretool_table.h).

#include <cstdint>

#include "verd_types.h"

namespace verdant::threads {

void AttachAnnotToAnnot(PDPage page, PDAnnot parent, PDAnnot reply);
PDAnnot GetReplyParent(PDAnnot annot);
std::int32_t GetThreadPosition(PDAnnot annot);
PDAnnot GetThreadRoot(PDAnnot annot);

}  // namespace verdant::threads
