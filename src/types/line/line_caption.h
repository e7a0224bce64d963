#pragma once
// A Line's contents shown as its caption: measured with the host's text
// services, placed by LayOutLineCaption and drawn with the line around it.

#include "appearance/writer/content_stream_writer.h"
#include "types/line/line_caption_layout.h"
#include "types/line/line_geometry.h"

namespace vidadi {

class CPDLine;

/// Draws the connector, the caption and the line's strokes when the
/// caption is shown and has text, and says so; `flip` turns the arrows
/// outwards for a caption that does not fit. False: the caller draws the
/// plain line.
bool DrawLineWithCaption(CPDLine& line, CContentStreamWriter& writer, const LineGeometry& geometry,
                         double width, bool& flip);
/// True when the point lies on the shown caption.
bool CaptionContainsPoint(CPDLine& line, const LineGeometry& geometry, double width,
                          const DoublePoint& point);

}  // namespace vidadi
