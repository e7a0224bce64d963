#pragma once
// Groups of comments, as "CoreTool" serves them: stored the PDF standard's
// way, every member but the first naming the first with /IRT and /RT /Group.

#include "verd_types.h"

namespace verdant::annot_groups {

PDAnnot FirstGroupMember(PDPage page, PDAnnot annot);
PDAnnot NextGroupMember(PDPage page, PDAnnot member);
bool IsGroupedAnnot(PDPage page, PDAnnot annot);
void AddToGroup(PDPage page, PDAnnot head, PDAnnot member);
void UngroupAnnot(PDPage page, PDAnnot annot);
bool GroupHeadOfVidadi(PDPage page, PDAnnot* outHead, const PDAnnot* annots, std::int32_t count);

}  // namespace verdant::annot_groups
