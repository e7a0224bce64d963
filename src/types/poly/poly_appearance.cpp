#include "types/poly/poly_appearance.h"

#include "appearance/borders/tool_style.h"
#include "appearance/writer/content_stream_writer.h"
#include "core/geometry/geometry_conversions.h"
#include "core/host/cached_atom.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/zil_entries.h"
#include "model/impl/pd_annot_impl.h"

namespace vidadi {

namespace {

constexpr std::int32_t kButtCap = 0;
// The forms are drawn upright; the page turns them.
constexpr int kFormRotation = 0;

/// Nothing drawn leaves no box at all; a flat box (a hairline) still places the shape.
bool IsEmpty(const FixedRect& r) { return r.left >= r.right && r.bottom >= r.top; }

}  // namespace

void SetUpPolyWriter(CContentStreamWriter& writer, const ColorValue& stroke, const ColorValue& fill,
                     const BorderStyleRec& border, Fixed opacity) {
  writer.SetStrokeColor(stroke);
  writer.SetFillColor(fill);
  ApplyBorder(writer, border);
  writer.SetLineCap(kButtCap);
  writer.SetExtGState(opacity, opacity, kNullAtom);
}

void StorePolyAppearance(CPDAnnotImpl& impl, const CContentStreamWriter& writer) {
  const ZilObj form =
      writer.MakeFormXObject(gHost.zil->DocOfObject(impl.GetObject()), kFormRotation);
  if (gHost.zil->ObjectType(form) != kZilStream)
    RaiseHostError(kErrGeneral, "the polygon's or polyline's appearance could not be drawn");
  const FixedRect drawn = writer.GetBBox();
  if (!IsEmpty(drawn)) {
    DoubleRect rect{};
    DoubleRectFromFixedRect(rect, drawn);
    // The base's rectangle only: the vertices already sit where they were drawn.
    impl.CPDAnnotImpl::SetRect(rect, nullptr);
  }
  impl.StoreNormalAppearance(form);
}

}  // namespace vidadi
