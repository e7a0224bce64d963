#include "types/ink/pd_ink.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "appearance/writer/content_stream_writer.h"
#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/geometry/fixed_distances.h"
#include "core/geometry/fixed_matrix_ops.h"
#include "core/geometry/geometry_conversions.h"
#include "core/geometry/quad_arrays.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/objects/zil_entries.h"
#include "core/warnings/warning_channel.h"
#include "model/props/property_names.h"

namespace vidadi {

namespace {

constexpr Fixed kDefaultInkSize = Fixed::FromInt(100);
constexpr Fixed kFarAway = Fixed::FromRaw(std::numeric_limits<std::int32_t>::max());
// The outline drawn while the strokes are dragged: thin and blue.
constexpr Fixed kOutlineWidth = Fixed::FromRaw(0x8000);

bool HasValue(CAgg& props, SXAtom key) {
  return props.HasEntryByAtom(key) && props.EntryByAtom(key).GetKind() != kAggEmpty;
}

bool IsNumber(const CAgg& value) {
  if (value.GetKind() == kAggZilObj) {
    const std::int32_t type = gHost.zil->ObjectType(CAgg(value).AsZilObj());
    return type == kZilInteger || type == kZilFixed;
  }
  return value.GetKind() == kAggInt || value.GetKind() == kAggDouble;
}

/// |new| / |old| for one side; 1 when the old side is flat, which has no
/// scale (its points then keep their spread).
Fixed SideScale(double newSide, double oldSide) {
  const Fixed from = FixedFromDouble(std::abs(oldSide));
  if (from.raw == 0) return Fixed::FromInt(1);
  return gHost.support->FixedDivide(FixedFromDouble(std::abs(newSide)), from);
}

}  // namespace

CPDInk::CPDInk(PDDoc doc, const FixedRect& rect, SXAtom subtype)
    : CPDAnnotImpl(doc, FixedPoint{rect.left, rect.bottom}, FixedPoint{rect.right, rect.top},
                   subtype) {}

CPDInk::CPDInk(std::int32_t pageHint, PDAnnot handle) : CPDAnnotImpl(pageHint, handle) {}

std::vector<CPDInk::Stroke> CPDInk::ReadStrokes() {
  std::vector<Stroke> strokes;
  // Read at every move of the pointer as well as for drawing: an ink list that cannot be read all
  // the way gives the strokes read so far, and a warning per move would flood the log.
  CatchHostError([&] {
    const ZilObj dict = GetObject();
    if (!gHost.zil->DictHasKey(dict, pdf_names::gInkList.Get())) return;
    // The arrays read here are given back: the host would keep them while the document is open.
    const ZilObj list = gHost.zil->DictGet(dict, pdf_names::gInkList.Get());
    if (gHost.zil->ObjectType(list) != kZilArray) {
      LetGoOfDirect(list);
      return;
    }
    const std::int32_t count = gHost.zil->ElementCount(list);
    for (std::int32_t s = 0; s < count; ++s) {
      const ZilObj numbers = gHost.zil->ArrayGet(list, s);
      Stroke stroke;
      if (gHost.zil->ObjectType(numbers) == kZilArray) {
        const std::int32_t n = gHost.zil->ElementCount(numbers);
        stroke.reserve(static_cast<std::size_t>(std::max(n, 0) / 2));
        // A trailing unpaired number is not a point.
        for (std::int32_t i = 0; i + 1 < n; i += 2) {
          FixedPoint p{};
          ReadFixedPointFromArray(numbers, i, p);
          stroke.push_back(p);
        }
      }
      LetGoOfDirect(numbers);
      strokes.push_back(std::move(stroke));
    }
    LetGoOfDirect(list);
  });
  return strokes;
}

void CPDInk::GetProperties(CAgg* props, SXAtom key, bool onlyExisting) {
  CPDAnnotImpl::GetProperties(props, key, onlyExisting);
  if (props == nullptr) return;
  const SXAtom gesturesKey = property_names::gGestures.Get();
  CAgg* out = nullptr;
  if (key == gesturesKey)
    out = props;
  else if (key == kAllKeys && (!onlyExisting || props->HasEntryByAtom(gesturesKey)))
    out = &props->EntryByAtom(gesturesKey);
  if (out == nullptr) return;
  out->Clear();
  CAggArray& strokes = out->AsArray();
  for (const Stroke& stroke : ReadStrokes()) {
    CAgg points;
    CAggArray& list = points.AsArray();
    list.Reserve(stroke.size());
    for (const FixedPoint& p : stroke) list.PushBack(CAgg(p));
    strokes.PushBack(std::move(points));
  }
}

void CPDInk::SetProperties(CAgg* props, SXAtom key) {
  CPDAnnotImpl::SetProperties(props, key);
  if (props == nullptr) return;
  const SXAtom gesturesKey = property_names::gGestures.Get();
  CAgg* in = nullptr;
  if (key == gesturesKey)
    in = props;
  else if (key == kAllKeys && HasValue(*props, gesturesKey))
    in = &props->EntryByAtom(gesturesKey);
  if (in == nullptr) return;
  CAgg strokes(*in);
  for (CAgg& stroke : strokes.AsArray()) {
    CAggArray& points = stroke.AsArray();
    // A stroke given as plain numbers is already flat.
    if (!std::all_of(points.begin(), points.end(), IsNumber)) stroke.FlattenRows();
  }
  // Each stroke's array is made first, so that its handle can be given back with the list's:
  // the host keeps a direct array it hands out until then.
  std::vector<ZilObj> made;
  for (CAgg& stroke : strokes.AsArray()) made.push_back(stroke.AsZilObj(GetZilDoc()));
  const ZilObj list = strokes.AsZilObj(GetZilDoc());
  gHost.zil->DictPut(GetObject(), pdf_names::gInkList.Get(), list);
  LetGoOfDirect(list);
  for (const ZilObj stroke : made) LetGoOfDirect(stroke);
  SetAppearanceDirty();
}

bool CPDInk::SetRect(const DoubleRect& inner, const DoubleRect* outer) {
  DoubleRect old{};
  std::vector<Stroke> strokes;
  const std::int32_t error = WarnOfHostError("resize the ink comment", "", [&] {
    GetRectAndRD(old);
    strokes = ReadStrokes();
  });
  DoubleRect wanted = inner;
  wanted.Normalize();
  const bool anyPoint =
      std::any_of(strokes.begin(), strokes.end(), [](const Stroke& s) { return !s.empty(); });
  if (error != 0 || wanted == old || !anyPoint) return false;

  FixedMatrix m = kIdentityFixedMatrix;
  FixedMatrixTranslate(m, -FixedFromDouble(old.left), -FixedFromDouble(old.top));
  FixedMatrixScale(m, SideScale(wanted.GetWidth(), old.GetWidth()),
                   SideScale(wanted.GetHeight(), old.GetHeight()));
  FixedMatrixTranslate(m, FixedFromDouble(wanted.left), FixedFromDouble(wanted.top));
  const ZilObj list = gHost.zil->DictGet(GetObject(), pdf_names::gInkList.Get());
  for (std::size_t s = 0; s < strokes.size(); ++s) {
    const ZilObj numbers = gHost.zil->ArrayGet(list, static_cast<std::int32_t>(s));
    for (std::size_t i = 0; i < strokes[s].size(); ++i) {
      FixedPoint moved{};
      gHost.support->TransformFixedPoint(&m, &strokes[s][i], &moved);
      WriteFixedPointToArray(numbers, static_cast<std::int32_t>(2 * i), moved);
    }
    LetGoOfDirect(numbers);
  }
  LetGoOfDirect(list);
  const bool changed = CPDAnnotImpl::SetRect(inner, outer);
  SetAppearanceDirty();
  return changed;
}

Fixed CPDInk::DistanceToPoint(const FixedPoint& point) {
  Fixed nearest = kFarAway;
  for (const Stroke& stroke : ReadStrokes()) {
    for (std::size_t i = 1; i < stroke.size(); ++i)
      nearest = std::min(nearest, FixedPointLineDistance(stroke[i - 1], stroke[i], point));
  }
  // Asked at every move of the pointer: an unreadable border counts as none (the distance is to the
  // strokes), and the damage is said where the comment is drawn.
  const Fixed half = Guarded(Fixed{}, [&] {
    BorderStyleRec border{};
    GetBorderStyle(border);
    return Fixed::FromRaw(border.width.raw / 2);
  });
  return std::max(nearest - half, Fixed{});
}

void CPDInk::GetPopupAnchor(FixedPoint& out, bool contained) {
  const std::vector<Stroke> strokes = ReadStrokes();
  if (!strokes.empty() && !strokes.front().empty()) {
    out = strokes.front().front();
  } else {
    FixedRect inner{};
    GetInnerRect(&inner);
    out = {inner.left, inner.top};
  }
  if (!contained) MovePointToPageEdge(out);
}

void CPDInk::DrawMoveOutline(CContentStreamWriter& writer, double dx, double dy, double) {
  std::vector<DoublePoint> points;
  for (const Stroke& stroke : ReadStrokes()) {
    for (const FixedPoint& p : stroke)
      points.push_back({DoubleFromFixed(p.x) + dx, DoubleFromFixed(p.y) + dy});
  }
  writer.SetLineWidth(kOutlineWidth);
  writer.SetStrokeRGB(Fixed{}, Fixed{}, Fixed::FromInt(1));
  if (points.empty()) return;
  writer.MoveTo(points.front().x, points.front().y);
  for (std::size_t i = 1; i < points.size(); ++i) writer.LineTo(points[i].x, points[i].y);
  writer.Stroke();
}

std::unique_ptr<CPDAnnotImpl> CPDInkImplFactory::CreateFromProperties(SXAtom subtype, PDDoc doc,
                                                                      CAgg& props) {
  FixedRect rect{Fixed{}, kDefaultInkSize, kDefaultInkSize, Fixed{}};
  if (HasValue(props, property_names::gRect.Get())) {
    CAgg given(props.EntryByAtom(property_names::gRect.Get()));
    const FixedRect r = given.AsFixedRect();
    if (r.top != r.bottom && r.left != r.right) rect = r;
  }
  auto impl = std::make_unique<CPDInk>(doc, rect, subtype);
  impl->SetProperties(&props, CPDAnnotImpl::kAllKeys);
  if (!HasValue(props, property_names::gPopupRect.Get())) impl->ResetPopupPosition();
  return impl;
}

}  // namespace vidadi
