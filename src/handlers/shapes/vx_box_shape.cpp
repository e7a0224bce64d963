#include "vx_box_shape.h"

#include "agg.h"
#include "agg_containers.h"
#include "box_handles.h"
#include "closed_shape_tools.h"
#include "creation_page.h"
#include "host_tables.h"
#include "host_text.h"
#include "scoped_pd_page.h"

namespace vidadi {

namespace {

CachedAtom gPageKey("page");
CachedAtom gTypeKey("type");
CachedAtom gIntentKey("intent");

constexpr BoxShapeTraits kSquareTraits{"Square", ClosedShape::kSquare, "A_RectangleDyn_Lg_N.bundle",
                                       IDS_SQUARE_UINAME, IDS_ACCESS_LABEL_SQUARE};
constexpr BoxShapeTraits kCircleTraits{"Circle", ClosedShape::kCircle, "A_EllipseDyn_Lg_N.bundle",
                                       IDS_CIRCLE_UINAME, IDS_ACCESS_LABEL_CIRCLE};

}  // namespace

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
  if (!SpansShape(corner, opposite)) return;
  const VXDoc doc = gHost.verdView->DocOfPageView(page.pageView());
  const ScopedPDPage held(gHost.pdModel->AcquirePage(gHost.verdView->PDDocOfDoc(doc), page.page()));
  CAgg props;
  props.AsAtomDict();
  MakeShapeProperties(held.get(), corner, opposite, props);
  props.EntryByAtom(gPageKey.Get()) = CAgg(page.page());
  props.EntryByAtom(gTypeKey.Get()) = CAgg(subtype_.Get());
  props.EntryByAtom(gIntentKey.Get()) = CAgg(subtype_.Get());
  CreateAnnotWithProps(doc, props, true, true);
}

void CVXBoxShape::DrawPreview(CContentStreamWriter& writer, const DoublePoint& corner,
                              const DoublePoint& opposite) {
  // The creation keeps the pointer on the page: the box needs no cutting.
  DoubleRect box{corner.y, corner.x, opposite.x, opposite.y};
  box.Normalize();
  DrawShapeWithStyle(traits_.shape, GetShapeToolDefaults(traits_.shape), writer, box);
}

CVXSquare::CVXSquare() : CVXBoxShape(kSquareTraits) {}

CVXCircle::CVXCircle() : CVXBoxShape(kCircleTraits) {}

}  // namespace vidadi
