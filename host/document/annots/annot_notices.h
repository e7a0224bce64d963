#pragma once
// The notifications that changes of annotations tell.

#include <cstdint>

#include "verd_notifications.h"

namespace verdant {

struct PageTarget;

void TellAnnotOnPage(VerdNotification number, PDPage page, PageTarget& target, PDAnnot annot,
                     std::int32_t index);
void TellAnnotChange(VerdNotification number, PDDoc doc, PDAnnot annot, SXAtom key,
                     std::int32_t error);

}  // namespace verdant
