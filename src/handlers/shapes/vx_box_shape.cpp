/*
 * Joins the annotation handler and the creation tool of a box shape in one object, driven by a
 * traits record. A press goes to the ShapeToolCreation member, which calls back to DrawPreview
 * during the run and to MakeShape at its end. Both take the same two corners in page space.
 */
#include "handlers/shapes/vx_box_shape.h"

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "handlers/shapes/shape_tool_creation.h"
#include "handlers/tools/creation_page.h"
#include "handlers/viewer/handles/box_handles.h"
#include "types/shapes/closed_shape_tools.h"

namespace vidadi {

namespace {

// Positional: the values must keep the field order of BoxShapeTraits, whose last two fields share
// a type and could be swapped unnoticed.
constexpr BoxShapeTraits kSquareTraits{"Square", ClosedShape::kSquare, "A_RectangleDyn_Lg_N.bundle",
                                       IDS_SQUARE_UINAME, IDS_ACCESS_LABEL_SQUARE};
constexpr BoxShapeTraits kCircleTraits{"Circle", ClosedShape::kCircle, "A_EllipseDyn_Lg_N.bundle",
                                       IDS_CIRCLE_UINAME, IDS_ACCESS_LABEL_CIRCLE};

}  // namespace

// The callbacks capture `this`, so the object must stay at its address. Virtual calls made during
// this constructor reach CVXBoxShape's overrides, not a derived class's, so differences between
// the twins belong in the traits.
CVXBoxShape::CVXBoxShape(const BoxShapeTraits& traits)
    : traits_(traits),
      subtype_(traits.subtype),
      creation_(
          *this, PointConstraint::kSquare,
          [this](const CreationPage& page, const DoublePoint& corner, const DoublePoint& opposite) {
            MakeShape(page, corner, opposite);
          },
          [this](CContentStreamWriter& writer, const DoublePoint& corner,
                 const DoublePoint& opposite) { DrawPreview(writer, corner, opposite); }) {
  CVXAnnotAnnotHandler::Register();
  CVXAnnotTool::Register();
}

void CVXBoxShape::GetTypeText(CPDAnnot&, CHostText& out) {
  out.LoadLocalizedString(traits_.typeText);
}

void CVXBoxShape::BuildHandles(CPDAnnot& annot, std::vector<AnnotHandle>& handles,
                               HandlePage& page) {
  BuildBoxHandles(annot, BoxHandleKinds{.corners = true, .edges = true, .rotation = false}, page,
                  handles);
}

void CVXBoxShape::MakeShape(const CreationPage& page, const DoublePoint& corner,
                            const DoublePoint& opposite) {
  // The subtype serves as the intent too. The lambda may capture by reference because it runs
  // before MakeTwoPointShape returns.
  MakeTwoPointShape(
      *this, page, corner, opposite, subtype_.Get(), subtype_.Get(),
      [&](PDPage held, CAgg& props) { MakeShapeProperties(held, corner, opposite, props); });
}

void CVXBoxShape::DrawPreview(CContentStreamWriter& writer, const DoublePoint& corner,
                              const DoublePoint& opposite) {
  // The creation keeps the pointer on the page: the box needs no cutting.
  DoubleRect box{corner.y, corner.x, opposite.x, opposite.y};
  // The second corner may lie on either side of the first. Dragging from x 200 to x 100 gives the
  // horizontal edges in the wrong order until they are normalized.
  box.Normalize();
  DrawShapeWithStyle(traits_.shape, GetShapeToolDefaults(traits_.shape), writer, box);
}

CVXSquare::CVXSquare() : CVXBoxShape(kSquareTraits) {}

CVXCircle::CVXCircle() : CVXBoxShape(kCircleTraits) {}

}  // namespace vidadi
