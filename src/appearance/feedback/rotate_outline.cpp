/*
 * Strokes a blue frame half a unit wide, visiting the corners as 2, 3, 1, 0 because they come as
 * two pairs and index order would cross the frame.
 */
#include "appearance/feedback/rotate_outline.h"

#include "appearance/writer/content_stream_writer.h"

namespace vidadi {

namespace {

constexpr Fixed kOutlineWidth = Fixed::FromRaw(0x8000);

}  // namespace

void StrokeRotateOutline(CContentStreamWriter& writer, const DoublePoint (&p)[4]) {
  writer.SetLineWidth(kOutlineWidth);
  writer.SetStrokeRGB(Fixed{}, Fixed{}, Fixed::FromInt(1));
  writer.MoveTo(p[2].x, p[2].y);
  writer.LineTo(p[3].x, p[3].y);
  writer.LineTo(p[1].x, p[1].y);
  writer.LineTo(p[0].x, p[0].y);
  writer.LineTo(p[2].x, p[2].y);
  writer.Stroke();
}

}  // namespace vidadi
