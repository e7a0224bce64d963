#pragma once
// The operations of VerdViewUserInterface's "document message bars" section.

#include <cstdint>

#include "verd_types.h"

namespace verdant::message_bar_ops {

void RefreshDocUI(VXDoc doc, bool messageBars);
std::int32_t GetShownMessageBars(VXDoc doc, SXAtom* outNames, std::int32_t capacity);

}  // namespace verdant::message_bar_ops
