#pragma once
// Where the text of an edit lies: its frame (points, x along the lines, y
// down from the first line's top) on the page and on the page view.

#include <QRectF>
#include <QTransform>

#include "verd_text_services_table.h"

namespace verdant {
class PageViewPort;
}

namespace verdant::text_edit {

struct TextFrame {
  QTransform toPage;  // frame points to the page's default user space
  double width = 0;   // of the text's area, along the lines
  double height = 0;  // across them
};

/// The frame of the text's area: the rectangle moved in by the margins,
/// its lines turned by the rotation as the appearance turns them.
TextFrame TextFrameOf(const VerdAnnotEditParams& params);

/// Frame points to device pixels of the page view's page.
QTransform FrameToDevice(const TextFrame& frame, const PageViewPort& view, int page);

/// A frame rectangle as a page-space rectangle.
FixedRect PageRectOf(const TextFrame& frame, const QRectF& inFrame);

}  // namespace verdant::text_edit
