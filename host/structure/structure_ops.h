#pragma once
// The tables' ops for reading tagged structure: PDSRead's elements and
// kids, CoreTool.StructElemAtPoint, and PDFEditRead's marked-content
// elements.

#include "coretool_table.h"
#include "pdfedit_read_table.h"
#include "pds_read_table.h"

namespace verdant::structure {

std::int32_t StructKidCount(ZilObj element);
SXAtom GetStructKid(ZilObj element, std::int32_t index, PDSKid* outKid);
SXAtom StructElemType(ZilObj element);

ZilObj StructElemAtPoint(PDPage page, const FixedPoint* point);

PDEElement AcquireElement(ZilObj page, std::int32_t mcid);
PDEElement AcquireStreamElement(ZilObj page, ZilObj stream, std::int32_t mcid);
void ReleaseElement(PDEElement element);

}  // namespace verdant::structure
