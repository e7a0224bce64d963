#pragma once
// The rich-contents operations of the "CoreTool" table: an annotation's text
// as spans (contracts in coretool_table.h).

#include "verd_types.h"

namespace verdant::rich_contents {

SXCabinet GetRichContents(PDAnnot annot);
void SetRichContents(PDAnnot annot, SXCabinet spans);

}  // namespace verdant::rich_contents
