/*
 * Computes the caption's box and its connector from the moved line and the measured text.
 * LayOutLineCaption works in a frame where the line lies along x through its midpoint; ToPage
 * turns results onto the page and Contains turns a page point back. The flags it sets choose both
 * the box's shift and the connector's route.
 */
#include "types/line/line_caption_layout.h"

#include <cmath>

namespace vidadi {

namespace {

// A caption this close beyond the leader lines still counts as inside them.
constexpr double kBandSlack = 3;

DoublePoint Midpoint(const DoublePoint& a, const DoublePoint& b) {
  return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

}  // namespace

DoublePoint CaptionLayout::ToPage(double x, double y) const {
  const double dx = x - mid.x, dy = y - mid.y;
  return {mid.x + dx * cosine - dy * sine, mid.y + dx * sine + dy * cosine};
}

std::array<DoublePoint, 4> CaptionLayout::Corners() const {
  return {ToPage(left, top), ToPage(right, top), ToPage(left, bottom), ToPage(right, bottom)};
}

bool CaptionLayout::Contains(const DoublePoint& p) const {
  // Back into the caption frame: the inverse turn about the midpoint.
  const double dx = p.x - mid.x, dy = p.y - mid.y;
  const double x = mid.x + dx * cosine + dy * sine, y = mid.y - dx * sine + dy * cosine;
  return x >= left && x <= right && y >= bottom && y <= top;
}

bool LayOutLineCaption(const LineGeometry& line, const CaptionRequest& r, CaptionLayout& out) {
  const DoublePoint s1 = line.movedStart, s2 = line.movedEnd;
  const double length = std::hypot(s2.x - s1.x, s2.y - s1.y);
  if (length == 0) return false;
  // Clears what an earlier layout left, above all the connector points, which are appended to
  // below.
  out = CaptionLayout{};
  out.mid = Midpoint(s1, s2);
  out.cosine = (s2.x - s1.x) / length;
  out.sine = (s2.y - s1.y) / length;
  out.halfLength = length / 2;
  const double halfW = r.width / 2, halfH = r.height / 2;
  const double ll = r.leaders.length;
  const double extension = LeaderSide(ll) * r.leaders.extension;
  const double w = r.lineWidth;

  // With length 100, line width 1 and 26 widths, 74 remain: a caption 74 wide still fits, a wider
  // one does not.
  out.tooShort = length - r.fitWidths * w < r.width;
  // These four mean the offset exceeds half the caption: at height 12 an offset of 6 still touches
  // the line, 7 is up.
  out.up = r.offsetV > halfH;
  out.down = r.offsetV < -halfH;
  out.toRight = r.offsetH > halfW;
  out.toLeft = r.offsetH < -halfW;
  // Leader length 20 with extension 5 lets offsetV run from -23 to 8; length -20 mirrors that to
  // -8 to 23.
  out.outside = ll <= 0 ? (r.offsetV < extension - kBandSlack || r.offsetV > kBandSlack - ll)
                        : (r.offsetV > extension + kBandSlack || r.offsetV < -(ll + kBandSlack));

  out.left = out.mid.x - halfW;
  out.right = out.mid.x + halfW;
  out.top = out.mid.y + halfH;
  out.bottom = out.mid.y - halfH;
  double dx = 0, dy = 0;
  const bool pushed = out.toRight || out.toLeft || out.outside;
  // The offset is ignored here. With extension 5, line width 1 and height 12, dy is 5 + 2 + 6 =
  // 13, so the near edge stays 7 off the line.
  if (out.tooShort && !pushed) {
    // Beyond the leader extension, on the leaders' side.
    dy = (ll < 0 ? -1 : 1) * (std::fabs(extension) + 2 * w + halfH);
  } else if (!out.tooShort && r.top && !pushed) {
    dy = ll >= 0 ? halfH : -(2 * w + halfH + std::fabs(extension));
  } else {
    dx = r.offsetH;
    dy = r.offsetV;
  }
  out.left += dx;
  out.right += dx;
  out.top += dy;
  out.bottom += dy;

  if (!(out.up || out.down || out.toLeft || out.toRight)) return true;
  const auto corners = out.Corners();
  const DoublePoint n{-out.sine, out.cosine};
  if ((!out.up && !out.down) || (!out.outside && std::fabs(r.offsetH) >= out.halfLength)) {
    if (!out.toLeft && !out.toRight) return true;
    // Along the line from the end the caption was pushed past, at the leaders' far side.
    DoublePoint a = out.toLeft ? s1 : s2;
    double along = out.toLeft ? out.halfLength + r.offsetH : r.offsetH - out.halfLength;
    // With no vertical push the connector stops at the box's near edge. Half length 50, offset -80
    // and half width 20 give 50 - 80 + 20 = -10, so 10 past the start.
    if (!out.up && !out.down) along += out.toLeft ? halfW : -halfW;
    const double shift = (ll <= 0 ? 1 : -1) * (extension + ll);
    a = {a.x + shift * n.x, a.y + shift * n.y};
    out.connector = {a, {a.x + along * out.cosine, a.y + along * out.sine}};
    if (out.up) out.connector.push_back(Midpoint(corners[2], corners[3]));
    if (out.down) out.connector.push_back(Midpoint(corners[0], corners[1]));
    return true;
  }
  // A sideways push needs a second leg, so the first rises to the box's middle; otherwise it ends
  // at the nearer edge. Height 12 and offset 30 give 30 or 24.
  const double h = (out.toLeft || out.toRight) ? r.offsetV
                   : out.up                    ? r.offsetV - halfH
                                               : r.offsetV + halfH;
  out.connector = {out.mid, {out.mid.x + h * n.x, out.mid.y + h * n.y}};
  if (out.toRight) out.connector.push_back(Midpoint(corners[0], corners[2]));
  if (out.toLeft) out.connector.push_back(Midpoint(corners[1], corners[3]));
  return true;
}

}  // namespace vidadi
