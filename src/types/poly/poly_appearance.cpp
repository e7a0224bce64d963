#include "poly_appearance.h"

#include "cached_atom.h"
#include "content_stream_writer.h"
#include "geometry_conversions.h"
#include "host_error.h"
#include "host_tables.h"
#include "pd_annot_impl.h"
#include "tool_style.h"
#include "zil_entries.h"

namespace vidadi {

namespace {

CachedAtom gAppearanceKey("AP");
CachedAtom gNormalKey("N");
CachedAtom gRolloverKey("R");
CachedAtom gDownKey("D");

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
  if (gHost.zil->ObjectType(form) != kZilStream) RaiseHostError(kErrGeneral);
  const FixedRect drawn = writer.GetBBox();
  if (!IsEmpty(drawn)) {
    DoubleRect rect{};
    DoubleRectFromFixedRect(rect, drawn);
    // The base's rectangle only: the vertices already sit where they were drawn.
    impl.CPDAnnotImpl::SetRect(rect, nullptr);
  }
  const PDAnnot annot = impl.GetAnnotHandle();
  const SXAtom apKey = gAppearanceKey.Get();
  gHost.pdModel->NotifyAnnotWillChange(annot, apKey);
  const ZilObj ap = GetZilDictEntry(impl.GetObject(), apKey, false);
  gHost.zil->DictPut(ap, gNormalKey.Get(), form);
  for (const SXAtom unused : {gRolloverKey.Get(), gDownKey.Get()})
    if (gHost.zil->DictHasKey(ap, unused)) gHost.zil->DictRemove(ap, unused);
  gHost.pdModel->NotifyAnnotDidChange(annot, apKey, 0);
  impl.ClearAppearanceDirty();
}

}  // namespace vidadi
