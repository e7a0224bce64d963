// A redaction mark's appearances: the areas outlined red with a thin line
// of the fill colour on top ("N"), filled with the fill colour for the
// preview ("R", "D"), and the overlay that applying leaves ("RO").
#include <optional>

#include "appearance/writer/content_stream_writer.h"
#include "core/geometry/double_rect.h"
#include "core/geometry/fixed_matrix_ops.h"
#include "core/geometry/geometry_conversions.h"
#include "core/host/cached_atom.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/objects/zil_entries.h"
#include "types/redact/overlay_text.h"
#include "types/redact/pd_redact.h"

namespace vidadi {

namespace {

CachedAtom& gAppearanceKey = pdf_names::gAP;
CachedAtom& gNormalKey = pdf_names::gN;
CachedAtom& gRolloverKey = pdf_names::gR;
CachedAtom& gDownKey = pdf_names::gD;
CachedAtom& gOverlayKey = pdf_names::gRO;

constexpr int kFormRotation = 0;
constexpr int kFullTurn = 360;
constexpr std::int32_t kProjectingCap = 2;
constexpr Fixed kUnderlayWidth = Fixed::FromRaw(0x18000);  // 1.5
constexpr Fixed kOutlineWidth = Fixed::FromRaw(0x8000);    // 0.5

ColorValue Rgb(double r, double g, double b) {
  ColorValue c{kColorRGB, {}};
  c.components = {Fixed::FromDouble(r), Fixed::FromDouble(g), Fixed::FromDouble(b), Fixed{}};
  return c;
}

/// Corners in QuadPoints order; the path runs around the area.
void TraceQuad(CContentStreamWriter& writer, const FixedQuad& q) {
  writer.MoveTo(q.p2);
  writer.LineTo(q.p3);
  writer.LineTo(q.p1);
  writer.LineTo(q.p0);
  writer.LineTo(q.p2);
}

void ExtendBBoxByQuad(CContentStreamWriter& writer, const FixedQuad& q) {
  for (const FixedPoint& p : {q.p2, q.p3, q.p0, q.p1}) writer.ExtendBBox(p.x, p.y, false);
}

void FillRedactQuad(CContentStreamWriter& writer, const FixedQuad& q) {
  TraceQuad(writer, q);
  writer.Fill();
  ExtendBBoxByQuad(writer, q);
}

/// A red underlay under a thin line of the writer's own stroke colour.
void OutlineRedactQuad(CContentStreamWriter& writer, const FixedQuad& q) {
  const ColorValue own = writer.GetStrokeColor();
  writer.SetLineCap(kProjectingCap);
  writer.SetStrokeColor(Rgb(1, 0, 0));
  writer.SetLineWidth(kUnderlayWidth);
  TraceQuad(writer, q);
  writer.Stroke();
  writer.SetStrokeColor(own);
  writer.SetLineWidth(kOutlineWidth);
  TraceQuad(writer, q);
  writer.Stroke();
  ExtendBBoxByQuad(writer, q);
}

/// The turn that shows the page as its reader sees it: areas and text are laid
/// out after it, and the forms undo it, so that overlay text reads upright.
FixedMatrix PageTurn(int pageRotation, bool undo) {
  FixedMatrix matrix = kIdentityFixedMatrix;
  const int turn = ((pageRotation % kFullTurn) + kFullTurn) % kFullTurn;
  FixedMatrixRotate(&matrix, undo ? turn : (kFullTurn - turn) % kFullTurn);
  return matrix;
}

}  // namespace

void CPDRedact::BuildAppearance(bool force) {
  if (GetPageIndex(-1) < 0 || !(IsAppearanceDirty() || force)) return;
  ColorValue color{};
  GetFillColor(color);
  const bool filled = color.space != kColorNone;
  // Without a fill the preview shows white, and the overlay is a form of its own.
  if (!filled) color = Rgb(1, 1, 1);
  const Fixed opacity = GetOpacity();
  CContentStreamWriter mark, preview;
  std::optional<CContentStreamWriter> overlay;
  if (!filled) overlay.emplace();
  mark.SetStrokeColor(color);
  mark.SetExtGState(opacity, opacity, kNullAtom);
  for (CContentStreamWriter* w : {&preview, overlay ? &*overlay : nullptr}) {
    if (w == nullptr) continue;
    w->SetFillColor(color);
    w->SetExtGState(opacity, opacity, kNullAtom);
  }

  int pageRotation = 0;
  if (const ScopedPDPage page = AcquirePage())
    pageRotation = gHost.pdModel->PageRotation(page.get());
  const FixedMatrix toPage = PageTurn(pageRotation, false);
  const FixedMatrix toUser = PageTurn(pageRotation, true);
  for (CContentStreamWriter* w : {&mark, &preview, overlay ? &*overlay : nullptr})
    if (w != nullptr && toUser != kIdentityFixedMatrix) w->ConcatMatrix(toUser);

  bool fromQuads = false;
  std::vector<FixedQuad> areas = Areas(fromQuads);
  for (FixedQuad& area : areas) {
    FixedQuad turned{};
    FixedQuadTransform(turned, toPage, area);
    area = turned;
    OutlineRedactQuad(mark, area);
    FillRedactQuad(preview, area);
    if (overlay) ExtendBBoxByQuad(*overlay, area);
  }
  DrawOverlayText(*this, areas, preview, overlay ? &*overlay : nullptr);

  const ZilDoc zdoc = gHost.zil->DocOfObject(GetObject());
  const ZilObj normal = mark.MakeFormXObject(zdoc, kFormRotation);
  const ZilObj shown = preview.MakeFormXObject(zdoc, kFormRotation);
  // An overlay without fill or text shows nothing: applying then only removes.
  const ZilObj over = overlay ? overlay->MakeFormXObject(zdoc, kFormRotation) : shown;
  const bool drawn = gHost.zil->ObjectType(normal) == kZilStream;
  if (drawn != (gHost.zil->ObjectType(shown) == kZilStream))
    RaiseHostError(kErrGeneral, "the redaction mark's appearance could not be drawn");

  if (fromQuads && drawn) {
    DoubleRect rect{};
    DoubleRectFromFixedRect(rect, mark.GetBBox());
    SetRect(rect, nullptr);
  }
  const PDAnnot annot = GetAnnotHandle();
  const SXAtom apKey = gAppearanceKey.Get();
  const ZilObj dict = GetObject();
  gHost.pdModel->NotifyAnnotWillChange(annot, apKey);
  const ZilObj ap = GetZilDictEntry(dict, apKey, false);
  const auto put = [&](ZilObj target, SXAtom key, ZilObj form) {
    if (gHost.zil->ObjectType(form) == kZilStream)
      gHost.zil->DictPut(target, key, form);
    else if (gHost.zil->DictHasKey(target, key))
      gHost.zil->DictRemove(target, key);
  };
  put(ap, gNormalKey.Get(), normal);
  put(ap, gRolloverKey.Get(), shown);
  put(ap, gDownKey.Get(), shown);
  put(dict, gOverlayKey.Get(), over);
  gHost.pdModel->NotifyAnnotDidChange(annot, apKey, 0);
  ClearAppearanceDirty();
}

}  // namespace vidadi
