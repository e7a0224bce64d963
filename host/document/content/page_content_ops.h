#pragma once
// The "PDModel" operations on page contents: new pages, replacing a page's
// content streams and telling that they changed.

#include <cstdint>

#include "pdmodel_table.h"

namespace verdant::pdmodel {

PDPage NewPage(PDDoc doc, std::int32_t index, const FixedRect* mediaBox);
void SetPageContents(PDPage page, ZilObj contents);
void NotifyPageContentsChanged(PDPage page);

}  // namespace verdant::pdmodel
