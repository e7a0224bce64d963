#pragma once
// Comment tooltips over page views (contracts in verd_view_ui_table.h):
// the title and the text of a comment shown at the pointer, the rich texts
// made ready to be shown, and the reset that takes a tooltip away.

#include <QString>

#include <cstdint>
#include <string>

#include "verd_types.h"

namespace verdant::view_ops {
void ShowAnnotTooltip(VXPageView pageView, SXCabinet title, SXCabinet body, std::int32_t flags);
void RichTextForDisplay(SXCabinet richText);
void PrepareDisplayText(SXText text);
void PageViewReset(VXPageView pageView);
}  // namespace verdant::view_ops

namespace verdant {

/// The tooltip's text as shown: the title, a rule when asked, the body (HTML).
QString TooltipHtml(SXCabinet title, SXCabinet body);
/// Characters made ready to be shown (see RichTextForDisplay).
std::u16string DisplayUnits(const std::u16string& units, bool oneLine);

}  // namespace verdant
