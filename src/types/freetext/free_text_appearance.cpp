// The normal appearance of a FreeText: its box (or callout) drawn in the
// text colour over its fill, and the outline shown while it is dragged.

#include "appearance/writer/content_stream_writer.h"
#include "appearance/writer/grouped_appearance.h"
#include "core/agg/agg.h"
#include "core/geometry/geometry_conversions.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "types/freetext/free_text_drawing.h"
#include "types/freetext/free_text_text.h"
#include "types/freetext/pd_free_text.h"

namespace vidadi {

namespace {

// Forms are drawn upright; the page turns them.
constexpr int kFormRotation = 0;

bool IsEmpty(const FixedRect& r) { return r.left >= r.right || r.bottom >= r.top; }

/// The annotation's rich text as the host keeps it, destroyed on every path.
class ScopedSpans {
 public:
  explicit ScopedSpans(PDAnnot annot) : spans_(gHost.coreTool->GetRichContents(annot)) {}
  ~ScopedSpans() {
    if (spans_ != nullptr) gHost.sxExtra->DestroyCabinet(spans_);
  }
  ScopedSpans(const ScopedSpans&) = delete;
  ScopedSpans& operator=(const ScopedSpans&) = delete;
  SXCabinet get() const { return spans_; }

 private:
  SXCabinet spans_;
};

}  // namespace

void CPDFreeText::DrawForm(CContentStreamWriter& writer, DoubleRect& box, bool withText) {
  CPDFreeText& annot = *this;
  ToolStyle style;
  annot.GetBorderStyle(style.border);
  annot.GetBorderEffect(style.effect);
  annot.GetFillColor(style.fill);
  annot.GetStrokeColor(style.stroke);
  annot.GetRectAndRD(box);
  writer.SetBBox(FixedRectFromDoubleRect(box));
  // An empty stream makes no form; a box with neither border nor fill still gets one.
  writer.SaveGState();
  CalloutLine line;
  // A callout whose line cannot be read is drawn as its box alone.
  if (annot.IsCallout() && annot.ReadCalloutLine(line))
    DrawFreeTextCallout(writer, style, annot.GetLineEnding(), line, box);
  else
    DrawFreeTextBox(writer, style, box);
  if (withText) annot.DrawText(writer, style.border.width, box);
  writer.RestoreGState();
}

void CPDFreeText::BuildAppearance(bool force) {
  if (GetPageIndex(-1) < 0 || !(IsAppearanceDirty() || force)) return;
  CContentStreamWriter writer;
  DoubleRect box{};
  DrawForm(writer, box, true);

  // The form comes first: a failure leaves "Rect", "RD" and "AP" as they were.
  const ZilObj drawn = writer.MakeFormXObject(gHost.zil->DocOfObject(GetObject()), kFormRotation);
  if (gHost.zil->ObjectType(drawn) != kZilStream)
    RaiseHostError(kErrGeneral, "the text box's appearance could not be drawn");
  const ZilObj form = MakeGroupedAppearance(drawn, GetOpacity(), pdf_names::gNormal.Get());
  const FixedRect bounds = writer.GetBBox();
  if (!IsEmpty(bounds)) {
    DoubleRect outer{};
    DoubleRectFromFixedRect(outer, bounds);
    outer.UnionOf(box, outer);
    SetRect(box, &outer);
  }

  StoreNormalAppearance(form);
}

ZilObj CPDFreeText::MakeAppearanceForm(const FixedRect&, bool) {
  CContentStreamWriter writer;
  DoubleRect box{};
  DrawForm(writer, box, false);
  const ZilObj drawn = writer.MakeFormXObject(gHost.zil->DocOfObject(GetObject()), kFormRotation);
  if (gHost.zil->ObjectType(drawn) != kZilStream)
    RaiseHostError(kErrGeneral, "the text box's appearance could not be drawn");
  return MakeGroupedAppearance(drawn, GetOpacity(), pdf_names::gNormal.Get());
}

void CPDFreeText::DrawText(CContentStreamWriter& writer, Fixed borderWidth, const DoubleRect& box) {
  const ScopedSpans spans(GetAnnotHandle());
  FreeTextTextStyle text;
  text.font = GetDAFont();
  text.size = GetDAFontSize();
  text.leading = GetLineSpacing();
  text.alignment = GetQuadding();
  GetStrokeColor(text.color);
  DrawFreeTextText(writer, GetZilDoc(), spans.get(), text, borderWidth, GetRotate(), box);
}

void CPDFreeText::DrawMoveOutline(CContentStreamWriter& writer, double dx, double dy, double) {
  DoubleRect box{};
  GetRectAndRD(box);
  box.Offset(dx, dy);
  CalloutLine line;
  if (IsCallout() && ReadCalloutLine(line))
    DrawCalloutFeedback(writer, GetLineEnding(), line.Offset(dx, dy), box);
  else
    DrawBoxFeedback(writer, box);
}

}  // namespace vidadi
