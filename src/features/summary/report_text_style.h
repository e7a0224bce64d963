#pragma once
// The text style a report writes with, copied whole for its header and footer.

#include "core/agg/color_value.h"
#include "verd_types.h"

namespace vidadi {

struct ReportTextStyle {
  SXAtom style = kNullAtom;  // the font role; kNullAtom is "DefaultNoteText"
  double size = 1.0;         // factor on the spans' sizes
  ColorValue color{kColorRGB, {}};
  ColorValue assocColor{kColorRGB, {}};
  float assocOpacity = 1.0f;
  float indent = 0.0f;  // points; may go below 0 (the position then is 0)
};

/// The size of text that names none: 10 points.
inline constexpr double kReportTextSize = 10.0;

}  // namespace vidadi
