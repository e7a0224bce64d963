/*
 * Carries the quads of a text markup between the annotation's dictionary, its script properties
 * and its drawing. ReadQuads goes to the dictionary at each call, so drawing and property reads
 * see what SetProperties last stored. BuildAppearance lets the subclass draw through DrawQuads and
 * finish the form through WrapForm, then stores the rectangle and the appearance. For a new
 * annotation NewMarkupRect must run before ApplyNewMarkupProperties, because it supplies the
 * default quads that the latter writes.
 */
#include "types/markup/text_markup_impl.h"

#include <algorithm>
#include <limits>

#include "appearance/writer/content_stream_writer.h"
#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/agg/agg_quads.h"
#include "core/geometry/fixed_distances.h"
#include "core/geometry/fixed_rect_ops.h"
#include "core/geometry/geometry_conversions.h"
#include "core/geometry/quad_arrays.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/objects/zil_entries.h"
#include "model/props/property_names.h"

namespace vidadi {

namespace {

constexpr Fixed kDefaultMarkupSize = Fixed::FromInt(100);
// Form XObjects of these appearances are drawn upright; the page turns them.
constexpr int kFormRotation = 0;
// The edge size is the right edge's |dy| + |dx| over 16.
constexpr Fixed kEdgeSizeDivisor = Fixed::FromInt(16);

constexpr Fixed kFarAway = Fixed::FromRaw(std::numeric_limits<std::int32_t>::max());

// An entry that is present but empty counts as not given.
bool HasValue(CAgg& props, SXAtom key) {
  return props.HasEntryByAtom(key) && props.EntryByAtom(key).GetKind() != kAggEmpty;
}

/// A point between a and b: `wa` parts of a to `wb` parts of b, in the
/// host's single precision.
FixedPoint WeightedPoint(const FixedPoint& a, const FixedPoint& b, int wa, int wb) {
  const double total = wa + wb;
  // With weights 1 and 6, a at height 70 and b at height 0 give (1 * 70 + 6 * 0) / 7 = 10, close
  // to b: the larger weight pulls the point to its own side.
  const DoublePoint p{(wa * DoubleFromFixed(a.x) + wb * DoubleFromFixed(b.x)) / total,
                      (wa * DoubleFromFixed(a.y) + wb * DoubleFromFixed(b.y)) / total};
  return FixedPointFromDoublePoint(p);
}

}  // namespace

CPDTextMarkupImpl::CPDTextMarkupImpl(PDDoc doc, const FixedRect& rect, SXAtom subtype)
    : CPDAnnotImpl(doc, FixedPoint{rect.left, rect.bottom}, FixedPoint{rect.right, rect.top},
                   subtype) {}

CPDTextMarkupImpl::CPDTextMarkupImpl(std::int32_t pageHint, PDAnnot handle)
    : CPDAnnotImpl(pageHint, handle) {}

std::vector<FixedQuad> CPDTextMarkupImpl::ReadQuads() { return QuadPointsOf(GetObject()); }

void CPDTextMarkupImpl::GetProperties(CAgg* props, SXAtom key, bool onlyExisting) {
  CPDAnnotImpl::GetProperties(props, key, onlyExisting);
  if (props == nullptr) return;
  const SXAtom quadsKey = property_names::gQuads.Get();
  // Stays null unless the quads were asked for by name or as part of all keys. In the second case
  // onlyExisting limits the answer to a set that already has the entry.
  CAgg* out = nullptr;
  if (key == quadsKey)
    out = props;
  else if (key == kAllKeys && (!onlyExisting || props->HasEntryByAtom(quadsKey)))
    out = &props->EntryByAtom(quadsKey);
  if (out == nullptr) return;
  // Old content is cleared first, or the quads read below would be added behind it.
  out->Clear();
  CAggArray& quads = out->AsArray();
  for (const FixedQuad& quad : ReadQuads()) quads.PushBack(CAgg(quad));
}

void CPDTextMarkupImpl::SetProperties(CAgg* props, SXAtom key) {
  CPDAnnotImpl::SetProperties(props, key);
  if (props == nullptr) return;
  const SXAtom quadsKey = property_names::gQuads.Get();
  // In a full set, a missing or empty "quads" leaves this null, and the stored "QuadPoints" stay
  // as they are.
  CAgg* in = nullptr;
  if (key == quadsKey)
    in = props;
  else if (key == kAllKeys && HasValue(*props, quadsKey))
    in = &props->EntryByAtom(quadsKey);
  if (in == nullptr) return;
  // Each quad becomes its eight numbers.
  CAgg flat = QuadRowsOf(*in);
  // Two quads end up as one run of sixteen numbers, the flat layout "QuadPoints" has in a PDF.
  flat.FlattenRows();
  const ZilObj array = flat.AsZilObj(GetZilDoc());
  // The array has to be in the dictionary before its handle is let go below.
  gHost.zil->DictPut(GetObject(), pdf_names::gQuadPoints.Get(), array);
  LetGoOfDirect(array);  // `flat` goes now and holds no handle of its own
  SetAppearanceDirty();
}

void CPDTextMarkupImpl::BuildAppearance(bool force) {
  // The force flag stands in for the dirty mark only; an annotation without a page is still
  // skipped.
  if (GetPageIndex(-1) < 0 || !(IsAppearanceDirty() || force)) return;
  ColorValue color{};
  GetStrokeColor(color);
  if (color.space == kColorNone) return;

  CContentStreamWriter writer;
  const std::vector<FixedQuad> quads = ReadQuads();
  // Nothing drawn leaves "Rect" and "AP" as they were: an empty drawing has
  // no box to fit the rectangle to.
  if (quads.empty() || DrawQuads(writer, quads, color) == 0) return;

  // The form comes first: a failure leaves "Rect" and "AP" as they were.
  const ZilObj drawn = writer.MakeFormXObject(GetZilDoc(), kFormRotation);
  if (gHost.zil->ObjectType(drawn) != kZilStream)
    RaiseHostError(kErrGeneral, "the text markup's appearance could not be drawn");
  // WrapForm runs after the stream check, so an override can count on being given a stream.
  const ZilObj form = WrapForm(drawn);
  DoubleRect box{};
  // The box comes from the writer and not from the quads, so it includes the room DrawQuads added
  // for round ends.
  DoubleRectFromFixedRect(box, writer.GetBBox());
  SetRect(box, nullptr);

  StoreNormalAppearance(form);
}

void CPDTextMarkupImpl::GetPopupAnchor(FixedPoint& out, bool contained) {
  const std::vector<FixedQuad> quads = ReadQuads();
  if (!quads.empty()) {
    out = quads.front().p0;
  } else {
    FixedRect inner{};
    GetInnerRect(&inner);
    out = {inner.left, inner.top};
  }
  if (!contained) MovePointToPageEdge(out);
}

void BaseLineOf(const FixedQuad& quad, MarkupBaseLine line, FixedPoint& start, FixedPoint& end) {
  // Both ends use the same weights, so the line keeps its share of the height on a slanted quad
  // too. For a strike-out, 3 parts to 4 on a quad from 0 to 14 give 3 * 14 / 7 = 6.
  start = WeightedPoint(quad.p0, quad.p2, line.top, line.bottom);
  end = WeightedPoint(quad.p1, quad.p3, line.top, line.bottom);
}

Fixed QuadEdgeSize(const FixedQuad& quad) {
  // Widened before std::abs: a saturated difference may be INT32_MIN, whose negation overflows.
  const Fixed dy = Fixed::Saturate(std::abs(std::int64_t{(quad.p1.y - quad.p3.y).raw}));
  const Fixed dx = Fixed::Saturate(std::abs(std::int64_t{(quad.p1.x - quad.p3.x).raw}));
  // The sum stands in for the edge's true length and grows when the edge slants: 20 units upright
  // give 1.25, while the same length with dx 12 and dy 16 gives 28 / 16 = 1.75. An edge of no
  // length gives 0, which CPDSquiggly tests for before it divides.
  return gHost.support->FixedDivide(dy + dx, kEdgeSizeDivisor);
}

Fixed BaseLineDistance(const std::vector<FixedQuad>& quads, MarkupBaseLine line,
                       const FixedPoint& point) {
  // Starting from the largest value means an empty list needs no case of its own.
  Fixed nearest = kFarAway;
  for (const FixedQuad& quad : quads) {
    FixedPoint start{}, end{};
    BaseLineOf(quad, line, start, end);
    nearest = std::min(nearest, FixedPointLineDistance(start, end, point));
  }
  return std::max(nearest, Fixed{});
}

void ExtendBoxForRoundEnds(CContentStreamWriter& writer, const FixedQuad& quad) {
  // The corners go in the same order as in the path of CPDHighlight::DrawQuads, with the same
  // ratio and angle, so the box grows by the curves drawn there.
  writer.ExtendBBoxForCurve(quad.p2, quad.p0, kRoundEndRatio, kRoundEndAngle);
  writer.ExtendBBoxForCurve(quad.p1, quad.p3, kRoundEndRatio, kRoundEndAngle);
}

FixedRect NewMarkupRect(CAgg& props) {
  const SXAtom quadsKey = property_names::gQuads.Get();
  // The default quad is written into props and not just used here, so that
  // ApplyNewMarkupProperties finds it and stores it as "QuadPoints".
  if (!HasValue(props, quadsKey)) {
    FixedQuad whole{};
    FixedRectToQuad(FixedRect{Fixed{}, kDefaultMarkupSize, kDefaultMarkupSize, Fixed{}}, whole);
    CAgg quads;
    quads.AsArray().PushBack(CAgg(whole));
    props.EntryByAtom(quadsKey) = std::move(quads);
  }
  // The bounds start inside out, so the first point replaces all four. Without any quad they stay
  // that way and the test at the end picks the default square.
  Fixed left = kFarAway, bottom = kFarAway;
  Fixed right = Fixed::FromRaw(std::numeric_limits<std::int32_t>::min()), top = right;
  // Reading goes through a copy, so props keeps its quads in the form the caller gave, whatever
  // the conversions below do to the elements.
  CAgg copy(props.EntryByAtom(quadsKey));
  for (CAgg& element : copy.AsArray()) {
    const FixedQuad& quad = element.AsFixedQuad();
    for (const FixedPoint& p : {quad.p0, quad.p1, quad.p2, quad.p3}) {
      left = std::min(left, p.x);
      right = std::max(right, p.x);
      bottom = std::min(bottom, p.y);
      top = std::max(top, p.y);
    }
  }
  // Equal sides count as no area: quads flattened onto one horizontal line have bottom equal to
  // top and get the default square, while their own points stay unchanged in props.
  if (left >= right || bottom >= top)
    return FixedRect{Fixed{}, kDefaultMarkupSize, kDefaultMarkupSize, Fixed{}};
  return FixedRect{left, top, right, bottom};
}

void ApplyNewMarkupProperties(CPDAnnotImpl& impl, CAgg& props) {
  // The properties go first, so that "QuadPoints", which GetPopupAnchor reads, is already stored
  // when the pop-up is placed. An empty pop-up rectangle counts as none given.
  impl.SetProperties(&props, CPDAnnotImpl::kAllKeys);
  if (!HasValue(props, property_names::gPopupRect.Get())) impl.ResetPopupPosition();
}

}  // namespace vidadi
