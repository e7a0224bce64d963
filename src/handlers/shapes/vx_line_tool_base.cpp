/*
 * Turns a two-point gesture into a Line comment. Cursor and click calls go straight to the
 * creation object, which calls back with page points: to draw the preview while the gesture runs,
 * and to make the comment when it ends. Both callbacks read the same intent atom.
 */
#include "handlers/shapes/vx_line_tool_base.h"

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/host/host_tables.h"
#include "handlers/shapes/shape_tool_creation.h"
#include "handlers/tools/creation_page.h"
#include "types/line/line_tools.h"
#include "types/linebase/line_drawing.h"

namespace vidadi {

namespace {}  // namespace

// The callbacks capture this, so a copied or moved tool would leave them calling the old object.
CVXLineToolBase::CVXLineToolBase(const char* intent)
    : intent_(intent),
      creation_(
          *this, PointConstraint::kEighths,
          [this](const CreationPage& page, const DoublePoint& start, const DoublePoint& end) {
            MakeLine(page, start, end);
          },
          [this](CContentStreamWriter& writer, const DoublePoint& start,
                 const DoublePoint& current) { DrawPreview(writer, start, current); }) {}

bool CVXLineToolBase::AdjustCursor(VXPageView pageView, double x, double y) {
  return creation_.AdjustCursor(pageView, x, y);
}

bool CVXLineToolBase::DoClick(const PagePointer& press) { return creation_.DoClick(press); }

void CVXLineToolBase::MakeLine(const CreationPage& page, const DoublePoint& start,
                               const DoublePoint& end) {
  // The lambda holds start and end by reference, so it is good only while this call runs.
  MakeTwoPointShape(
      *this, page, start, end, pdf_names::gLine.Get(), intent_.Get(),
      [&](PDPage held, CAgg& props) { MakeLinePointProperties(held, start, end, props); });
}

void CVXLineToolBase::DrawPreview(CContentStreamWriter& writer, const DoublePoint& start,
                                  const DoublePoint& current) {
  // The creation keeps the pointer on the page, so the point needs no clamping.
  LineDrawRequest request;
  request.intent = intent_.Get();
  DrawLineWithDefaults(writer, request, start, current);
}

}  // namespace vidadi
