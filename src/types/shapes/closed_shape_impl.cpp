/*
 * Turns the border, colours and inner rectangle of a rectangle or ellipse annotation into a PDF
 * appearance stream, and keeps its fill colour. The property calls run the base class first, then
 * read or apply the fill. A changed fill marks the appearance dirty, and BuildAppearance redraws
 * only when it finds that mark or is forced. It also stores the rectangle the drawing takes up,
 * which LargestMargin later compares with the inner one.
 */
#include "types/shapes/closed_shape_impl.h"

#include <algorithm>

#include "appearance/writer/content_stream_writer.h"
#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/geometry/fixed_geometry.h"
#include "core/geometry/fixed_rect_ops.h"
#include "core/geometry/geometry_conversions.h"
#include "core/host/cached_atom.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/objects/zil_entries.h"
#include "model/props/property_names.h"
#include "types/shapes/closed_shape_tools.h"

namespace vidadi {

namespace {

CachedAtom& gInteriorColorKey = pdf_names::gIC;

constexpr Fixed kDefaultShapeSize = Fixed::FromInt(100);
// Form XObjects of these appearances are drawn upright; the page turns them.
constexpr int kFormRotation = 0;

// Serves as the default for "IC" both when reading and when writing. It is static because its
// address is handed on.
const ColorValue& NoFill() {
  static const ColorValue none{kColorNone, {}};
  return none;
}

bool IsNone(const ColorValue& color) { return color.space == kColorNone; }

}  // namespace

FixedRect NewShapeRect(CAgg& props) {
  const FixedRect fallback{Fixed{}, kDefaultShapeSize, kDefaultShapeSize, Fixed{}};
  const SXAtom rect = property_names::gRect.Get();
  if (!props.HasEntryByAtom(rect) || props.EntryByAtom(rect).GetKind() == kAggEmpty)
    return fallback;
  // The area is tested on the Fixed values, so sides that become equal in the conversion count as
  // no area even where the doubles differ.
  const FixedRect given = FixedRectFromDoubleRect(props.EntryByAtom(rect).AsDoubleRect());
  if (given.top != given.bottom && given.left != given.right) return given;
  // The properties are applied after the annotation is made: they must not
  // put the rectangle without area back.
  DoubleRect replaced{};
  DoubleRectFromFixedRect(replaced, fallback);
  props.EntryByAtom(rect) = CAgg(replaced);
  return fallback;
}

CPDClosedShapeImpl::CPDClosedShapeImpl(ClosedShape shape, PDDoc doc, const FixedRect& rect,
                                       SXAtom subtype)
    : CPDAnnotImpl(doc, FixedPoint{rect.left, rect.bottom}, FixedPoint{rect.right, rect.top},
                   subtype),
      shape_(shape) {}

CPDClosedShapeImpl::CPDClosedShapeImpl(ClosedShape shape, std::int32_t pageHint, PDAnnot handle)
    : CPDAnnotImpl(pageHint, handle), shape_(shape) {}

void CPDClosedShapeImpl::GetFillColor(ColorValue& out) {
  GetColorKey(gInteriorColorKey.Get(), out, &NoFill());
}

bool CPDClosedShapeImpl::SetFillColor(const ColorValue& color) {
  if (!SetColorKey(gInteriorColorKey.Get(), color, &NoFill())) return false;
  SetAppearanceDirty();
  return true;
}

bool CPDClosedShapeImpl::HasFill() {
  ColorValue fill{};
  GetFillColor(fill);
  return !IsNone(fill);
}

// With a single key, `props` is the value itself and is overwritten. With kAllKeys it is a
// container, and the colour goes in under its own key.
void CPDClosedShapeImpl::GetProperties(CAgg* props, SXAtom key, bool onlyExisting) {
  CPDAnnotImpl::GetProperties(props, key, onlyExisting);
  if (props == nullptr) return;
  const SXAtom fillKey = property_names::gFillColor.Get();
  ColorValue fill{};
  if (key == fillKey) {
    GetFillColor(fill);
    *props = CAgg(fill);
  } else if (key == kAllKeys && (!onlyExisting || props->HasEntryByAtom(fillKey))) {
    GetFillColor(fill);
    props->EntryByAtom(fillKey) = CAgg(fill);
  }
}

// In a container, an absent or empty fill leaves the present one alone; removing it takes an
// explicit colour of kColorNone.
void CPDClosedShapeImpl::SetProperties(CAgg* props, SXAtom key) {
  CPDAnnotImpl::SetProperties(props, key);
  if (props == nullptr) return;
  const SXAtom fillKey = property_names::gFillColor.Get();
  if (key == fillKey) {
    SetFillColor(props->AsColor());
  } else if (key == kAllKeys && props->HasEntryByAtom(fillKey) &&
             props->EntryByAtom(fillKey).GetKind() != kAggEmpty) {
    SetFillColor(props->EntryByAtom(fillKey).AsColor());
  }
}

// Example: a "Rect" of 0 to 100 both ways, around an inner rectangle of 3 to 97 across and 5 to 95
// up, has margins of 3 and 5 and gives 5.
Fixed CPDClosedShapeImpl::LargestMargin() {
  DoubleRect outerRect{};
  GetRectKey(pdf_names::gRect.Get(), outerRect);
  outerRect.Normalize();
  const FixedRect outer = FixedRectFromDoubleRect(outerRect);
  FixedRect inner{};
  GetInnerRect(&inner);
  return std::max({outer.top - inner.top, inner.bottom - outer.bottom, inner.left - outer.left,
                   outer.right - inner.right});
}

void CPDClosedShapeImpl::BuildAppearance(bool force) {
  if (GetPageIndex(-1) < 0 || !(IsAppearanceDirty() || force)) return;
  ColorValue stroke{}, fill{};
  GetStrokeColor(stroke);
  GetFillColor(fill);
  // With nothing to paint, an earlier appearance stays stored and the dirty mark is not cleared
  // here.
  if (IsNone(stroke) && IsNone(fill)) return;

  CContentStreamWriter writer;
  // The state is set before the path, since DrawClosedShape also paints it and PDF paints with the
  // state then in force.
  writer.SetStrokeColor(stroke);
  writer.SetFillColor(fill);
  BorderStyleRec border{};
  GetBorderStyle(border);
  writer.SetLineWidth(border.width);
  CContentStreamWriter::DashPattern dash;
  std::copy(border.dash.begin(), border.dash.end(), dash.values.begin());
  dash.count = border.dashCount;
  writer.SetDash(dash);
  const Fixed opacity = GetOpacity();
  writer.SetExtGState(opacity, opacity, kNullAtom);

  FixedRect inner{};
  GetInnerRect(&inner);
  FixedRect box = inner;
  // A stroke straddles its path, so the path moves in by half the width: a width of 4 on 0 to 100
  // puts it at 2 to 98, and the stroke ends at the inner rectangle's edge.
  const Fixed halfWidth = Fixed::FromRaw(border.width.raw / 2);
  InsetFixedRect(box, halfWidth, halfWidth);
  // A stroke wider than the shape turns the box over; keep it about the centre.
  FixedRectFromCorners(box, FixedRect(box));
  BorderEffectRec effect{};
  GetBorderEffect(effect);
  DrawClosedShape(writer, shape_, effect, border.width, box, inner);

  // The form comes first: a failure leaves "Rect", "RD" and "AP" as they were.
  const ZilObj form = writer.MakeFormXObject(gHost.zil->DocOfObject(GetObject()), kFormRotation);
  if (gHost.zil->ObjectType(form) != kZilStream)
    RaiseHostError(kErrGeneral, "the square or circle's appearance could not be drawn");
  DoubleRect innerRect{}, drawn{};
  DoubleRectFromFixedRect(innerRect, inner);
  DoubleRectFromFixedRect(drawn, writer.GetBBox());
  // Both rectangles are handed over, so that the next build can start from the shape again. With
  // the drawn box alone, a drawing larger than its shape would grow at each rebuild.
  SetRect(innerRect, &drawn);

  StoreNormalAppearance(form);
}

void CPDClosedShapeImpl::DrawMoveOutline(CContentStreamWriter& writer, double dx, double dy,
                                         double) {
  // The rectangle is moved in a local value, so the annotation itself stays where it is.
  CAgg rect;
  GetProperties(&rect, property_names::gRect.Get(), false);
  DoubleRect moved = rect.AsDoubleRect();
  moved.Offset(dx, dy);
  DrawClosedShapeOutline(shape_, writer, moved);
}

}  // namespace vidadi
