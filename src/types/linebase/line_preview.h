#pragma once
// Preview forms that a measuring driver asks for while it draws: the line,
// polyline or polygon in the tool's style, with the request's marker
// square. The measurement label is not drawn yet.

#include <functional>

#include "appearance/writer/content_stream_writer.h"
#include "types/linebase/line_draw_request.h"
#include "verd_geometry.h"
#include "verd_types.h"

namespace vidadi {

/// A fresh writer for `draw`, then the marker square; the form is made in
/// the request's document (null object when nothing was drawn) and `box`
/// receives the drawing's bounding box. The writer is gone on every path.
ZilObj MakeDriverPreview(PDPage page, Fixed zoom, const LineDrawRequest& request,
                         const std::function<void(CContentStreamWriter&)>& draw, FixedRect& box);

/// The Line preview: the line in the tool's defaults (clamped to the page
/// box) when the request asks for it.
ZilObj MakeLineDriverPreview(PDPage page, Fixed zoom, const FixedPoint& start,
                             const FixedPoint& end, const LineDrawRequest& request, FixedRect& box);

}  // namespace vidadi
