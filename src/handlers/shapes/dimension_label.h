#pragma once
// The text of a dimension line: an optional label line, a line break, then
// the measurement the measuring tool wrote. The plug-in measures nothing:
// it only keeps the label in front.

#include <string>
#include <string_view>

namespace vidadi {

struct DimensionLabel {
  std::u16string label;  // empty: none
  std::u16string rest;   // the measurement
};

/// The label is what comes before the first line break (CR or LF), and the
/// rest what follows the breaks and spaces after it. A text with no break,
/// or one that starts with a break, has no label: all of it is the rest.
DimensionLabel SplitDimensionLabel(std::u16string_view text);

/// The label, one CR, then the rest.
std::u16string JoinDimensionLabel(std::u16string_view label, std::u16string_view rest);

}  // namespace vidadi
