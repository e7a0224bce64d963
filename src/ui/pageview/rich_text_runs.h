#pragma once
// Rich-text runs readied for drawing in the user interface's font: each run
// gets the font the viewer shows its script in, a size scaled from that
// font's, and a colour where it has none.

#include <cstdint>

#include "core/agg/color_value.h"

namespace vidadi {

class CAgg;

/// `runs` is an array of run dictionaries ("text", "fontFamily",
/// "fontWeight", "fontStyle", "textSize", "textColor"), changed in place.
/// A "textSize" of 0 (or none) is the font's size, a positive one tenths
/// of it, a negative one its multiple; all times `scale`. Host errors pass on.
void PrepareRichTextRuns(CAgg& runs, std::int32_t fontClass, double scale, const ColorValue* color);

}  // namespace vidadi
