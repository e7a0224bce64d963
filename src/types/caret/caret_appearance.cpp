// The caret's drawing: two curved strokes meeting at the top, and the
// symbol in a box of the same size to its right.
#include <cstdlib>

#include "appearance/writer/content_stream_writer.h"
#include "appearance/writer/grouped_appearance.h"
#include "core/geometry/double_rect.h"
#include "core/geometry/geometry_conversions.h"
#include "core/host/cached_atom.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "types/caret/pd_caret.h"

namespace vidadi {

namespace {

CachedAtom& gParagraph = pdf_names::gP;
CachedAtom& gSpace = pdf_names::gS;

constexpr const char* kPrefSection = "Vidadi";
constexpr const char* kBlendPref = "CaretBlend";
constexpr const char* kClosedPref = "ClosedCaret";

// Strokes thin with small carets and stop growing at this width.
constexpr double kWidestStroke = 5.0;
constexpr double kCaretWidthShare = 10.0, kCaretThinBelow = 50.0;
constexpr double kSpaceWidthShare = 9.0, kSpaceThinBelow = 45.0;
// The space mark rises a fifth of the height, starting 30 % into its box.
constexpr double kSpaceMarkHeight = 0.2, kSpaceMarkStart = 0.3;
// The paragraph sign's box sits this share of the height below the caret's.
constexpr double kSymbolDrop = 0.35;
constexpr double kGlyphHeightShare = 0.7;

int NormalizedTurn(int degrees) { return ((degrees % 360) + 360) % 360; }

double StrokeWidth(double height, double share, double thinBelow) {
  return height < thinBelow ? height / share : kWidestStroke;
}

/// A paragraph sign drawn as filled paths, so that it needs no font: a bowl
/// on the left of two stems joined at the top, centred in the box.
void FillParagraphSign(CContentStreamWriter& writer, double left, double bottom, double width,
                       double height) {
  const double g = height * kGlyphHeightShare;
  const double w = g * 0.55;
  const double x = left + (width - w) / 2, y = bottom + (height - g) / 2;
  const double stem = w * 0.16;
  const double firstStem = x + w * 0.5, secondStem = x + w - stem;
  const double bowl = (firstStem - x) / 2 + stem / 2;
  // Bowl: a half disc leaning on the first stem, from the top to 45 % down.
  const double top = y + g, mid = y + g - bowl * 2 * 0.9;
  writer.MoveTo(firstStem + stem, top);
  writer.LineTo(firstStem + stem, mid);
  writer.CurveTo(x, mid, x, top, firstStem + stem, top);
  writer.ClosePath();
  writer.Rect(firstStem, y, stem, g);
  writer.Rect(secondStem, y, stem, g);
  writer.Rect(firstStem, top - stem, secondStem + stem - firstStem, stem);
  writer.Fill();
}

/// The drawing's growth beyond its box, turned into the page's orientation
/// as the form's rotation turns it.
FixedRect TurnMargins(const FixedRect& grown, const FixedRect& box, int degrees) {
  const Fixed left = box.left - grown.left, bottom = box.bottom - grown.bottom;
  const Fixed right = grown.right - box.right, top = grown.top - box.top;
  switch (NormalizedTurn(degrees)) {
    case 90:
      return {bottom, right, top, left};
    case 180:
      return {right, bottom, left, top};
    case 270:
      return {top, left, bottom, right};
    default:
      return {left, top, right, bottom};
  }
}

}  // namespace

void CPDCaret::BuildAppearance(bool force) {
  if (GetPageIndex(-1) < 0 || !(IsAppearanceDirty() || force)) return;
  SXAtom symbol = pendingSymbol_;
  if (symbol == kNullAtom) {
    if (force) DeriveCaretSymbol();
    symbol = GetCaretSymbol();
  }
  pendingSymbol_ = kNullAtom;

  FixedRect inner{};
  GetInnerRect(&inner);
  const double innerWidth = std::abs((inner.right - inner.left).ToDouble());
  const double innerHeight = std::abs((inner.top - inner.bottom).ToDouble());
  const int rotation = GetRotate();
  const bool sideways = NormalizedTurn(rotation) == 90 || NormalizedTurn(rotation) == 270;
  const double W = sideways ? innerHeight : innerWidth;
  const double H = sideways ? innerWidth : innerHeight;

  ColorValue color{};
  GetStrokeColor(color);
  SXAtom blend =
      gHost.verdView.table->GetPrefAtom(kPrefSection, kBlendPref, pdf_names::gDifference.Get());
  const bool closed = gHost.verdView.table->GetPrefBool(kPrefSection, kClosedPref, true);
  // A difference from blank paper is the inverse of the colour only where
  // the paper takes part in blending; the page group leaves it out, one
  // renderer brings it in, and the caret showed the chosen colour in one and
  // its inverse in the other. Drawn plainly it shows as chosen everywhere.
  if (blend == pdf_names::gDifference.Get()) blend = pdf_names::gNormal.Get();

  CContentStreamWriter writer;
  writer.SetStrokeColor(color);
  writer.SetLineWidth(Fixed::FromDouble(StrokeWidth(H, kCaretWidthShare, kCaretThinBelow)));
  if (closed) writer.SetFillColor(color);
  const double mid = W / 2;
  writer.MoveTo(0.0, 0.0);
  writer.CurveTo(mid, 0.0, mid, H / 2, mid, H);
  writer.CurveTo(mid, H / 2, mid, 0.0, W, 0.0);
  if (closed) {
    writer.ClosePath();
    writer.FillStroke();
  } else {
    writer.Stroke();
  }

  if (symbol == gParagraph.Get()) {
    writer.SetFillColor(color);
    const double drop = kSymbolDrop * H;
    FillParagraphSign(writer, W, -drop, W, H);
    for (const auto& [x, y] : {std::pair{W, 0.0}, {2 * W, H}, {W, -drop}, {2 * W, H - drop}})
      writer.ExtendBBox(Fixed::FromDouble(x), Fixed::FromDouble(y), false);
  } else if (symbol == gSpace.Get()) {
    writer.SetLineWidth(Fixed::FromDouble(StrokeWidth(H, kSpaceWidthShare, kSpaceThinBelow)));
    const double x = W + kSpaceMarkStart * W, y = kSpaceMarkHeight * H;
    writer.MoveTo(x, y);
    writer.LineTo(x, 0.0);
    writer.LineTo(2 * W, 0.0);
    writer.LineTo(2 * W, y);
    writer.Stroke();
  }

  const FixedRect box{Fixed{}, Fixed::FromDouble(H), Fixed::FromDouble(W), Fixed{}};
  const FixedRect margins = TurnMargins(writer.GetBBox(), box, rotation);
  FixedRect outer = inner;
  outer.left = outer.left - margins.left;
  outer.bottom = outer.bottom - margins.bottom;
  outer.right = outer.right + margins.right;
  outer.top = outer.top + margins.top;
  DoubleRect innerRect{}, outerRect{};
  DoubleRectFromFixedRect(innerRect, inner);
  DoubleRectFromFixedRect(outerRect, outer);
  SetRect(innerRect, &outerRect);
  SetCaretSymbol(symbol);

  const ZilObj form = writer.MakeFormXObject(gHost.zil->DocOfObject(GetObject()), rotation);
  if (gHost.zil->ObjectType(form) != kZilStream)
    RaiseHostError(kErrGeneral, "the caret's appearance could not be drawn");
  // Another blend applies where the drawing, as a group, meets the page.
  StoreNormalAppearance(MakeGroupedAppearance(form, GetOpacity(), blend));
}

}  // namespace vidadi
