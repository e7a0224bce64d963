#pragma once
// The "pop-up notes" operations of the "VerdViewUserInterface" table.

#include "verd_types.h"

namespace verdant::popup_ops {

bool IsAnnotPopupOpen(PDAnnot annot);
bool IsPopupShown(PDAnnot popup);
void EditPopupOnPage(PDAnnot annot, PDPage page);

}  // namespace verdant::popup_ops
