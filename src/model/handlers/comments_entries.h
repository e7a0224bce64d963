#pragma once
// The "COMMENTS" selectors of the annotation model, as other plug-ins call
// them (the exported table wraps each). Every entry runs in its own host
// exception frame: a failure inside answers the entry's empty result.

#include <cstdint>

#include "comments_table.h"

namespace vidadi {

void CommentsRegisterAnnotDriver(SXAtom key, const AnnotDriverTable* table);
void CommentsUnregisterAnnotDriver(SXAtom key);
void CommentsSetExData(PDAnnot annot, std::uintptr_t value);
SXCabinet CommentsObjectToCabinet(ZilObj object);
ZilObj CommentsCabinetToObject(ZilDoc doc, SXCabinet cabinet);

}  // namespace vidadi
