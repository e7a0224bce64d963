#pragma once
// The connector line of a summary: a curve from a comment's place on the
// picture of its page to the text that describes it, bowed by the height
// of both so that neighbouring connectors part.

#include <array>
#include <vector>

#include "appearance/writer/content_stream_writer.h"
#include "core/agg/color_value.h"

namespace vidadi {

struct ReportPoint {
  double x = 0;
  double y = 0;
};

/// A rectangle with y upwards: left <= right, bottom <= top.
struct ReportBox {
  double left = 0;
  double bottom = 0;
  double right = 0;
  double top = 0;
  ReportBox Moved(double dx, double dy) const {
    return ReportBox{left + dx, bottom + dy, right + dx, top + dy};
  }
};

struct ConnectorPath {
  ReportPoint start;
  std::vector<std::array<ReportPoint, 3>> curves;  // control, control, end
};

/// From the middle of the right edge of the box further left to 10 points
/// before the left edge of the other, at its middle height, through a middle
/// point moved off the chord by a sixth of the boxes' heights together.
ConnectorPath ConnectorBetween(const ReportBox& a, const ReportBox& b);

/// Strokes the path twice at the opacity: 2 points wide in a halo colour
/// that stands out from `color` (white for dark colours, black for light
/// ones), then 1 point wide in `color`.
void StrokeConnector(CContentStreamWriter& out, const ConnectorPath& path, const ColorValue& color,
                     float opacity);

}  // namespace vidadi
