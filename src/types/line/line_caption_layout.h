#pragma once
// Where a Line's caption goes: a box centred on the drawn line, inline or
// on top of it, pushed aside by the caption offset, with a connector back
// to the line when it was pushed off; and which parts of the line are then
// stroked. Measured text comes in; nothing here draws. Page space, doubles.

#include <array>
#include <vector>

#include "core/geometry/double_point.h"
#include "types/line/line_geometry.h"

namespace vidadi {

struct CaptionRequest {
  double width = 0, height = 0;     // the measured caption
  double offsetH = 0, offsetV = 0;  // "CO"
  bool top = false;                 // "CP" /Top
  double lineWidth = 0;
  LineLeaders leaders;
  /// The caption fits when the line is longer than it by this many line widths.
  double fitWidths = 26;
};

struct CaptionLayout {
  DoublePoint mid;              // the rotation centre: the drawn line's midpoint
  double cosine = 1, sine = 0;  // the line's direction
  double halfLength = 0;
  /// The box in the caption frame: the line along x through `mid`.
  double left = 0, top = 0, right = 0, bottom = 0;
  bool tooShort = false, up = false, down = false, toLeft = false, toRight = false;
  bool outside = false;  // beyond the leader band
  /// The connector in page space; empty when the caption sits on the line.
  std::vector<DoublePoint> connector;

  /// A point of the caption frame in page space.
  DoublePoint ToPage(double x, double y) const;
  /// The box's corners in page space: top-left, top-right, bottom-left, bottom-right.
  std::array<DoublePoint, 4> Corners() const;
  bool Contains(const DoublePoint& p) const;
};

/// Nothing for a line without length: it has no direction to follow.
bool LayOutLineCaption(const LineGeometry& line, const CaptionRequest& request, CaptionLayout& out);

}  // namespace vidadi
