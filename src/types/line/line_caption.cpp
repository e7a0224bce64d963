/*
 * Measures a Line's contents with the host's text services, then either draws the line around that
 * text or tests a point against its box. Both entry points take the same path: HasCaptionText
 * gates the work, Measure fills a MeasuredCaption, RequestFor adds the line's caption and leader
 * values, and LayOutLineCaption places the box. The session has to be opened on the line's
 * document before Measure, and when drawing the same session writes the final run. Box coordinates
 * are in a frame where the line runs along x, and are turned onto the page on output.
 */
#include "types/line/line_caption.h"

#include <cmath>

#include "appearance/textwriter/text_services_session.h"
#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/host/cached_atom.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/text/host_text.h"
#include "core/text/text_string.h"
#include "model/pd_annot_factory.h"
#include "model/props/property_names.h"
#include "types/line/pd_line.h"

namespace vidadi {

namespace {

constexpr const char* kFallbackFont = "Helvetica";
constexpr Fixed kFallbackSize = Fixed::FromInt(12);
// The caption's hit area: a looser fit than the drawing's.
constexpr double kDrawFitWidths = 26, kHitFitWidths = 7;
// The outer stubs of a dimension line whose caption does not fit.
constexpr double kStubLength = 20;
constexpr Fixed kMeasureExtent = Fixed::FromRaw(0x7FFFFFFF);
constexpr std::uint32_t kMetricsOfLastText = 1;

/// The caption's text, font and size, and its measured extent.
struct MeasuredCaption {
  CAgg rich;
  CHostText font;
  VerdTextAttributes attributes{};
  double width = 0, height = 0;
};

bool HasCaptionText(CPDLine& line) {
  if (!line.GetCaptionFlag()) return false;
  CTextStringPtr text(TextString::NewWithLength(0, kTextUnicode));
  line.GetContents(text.get());
  return TextString::GetCharCount(text.get()) > 0;
}

// Fills `out` by writing the run once and reading back its metrics. Font and size come from the
// factory's defaults for a Line with this intent; without a factory, a dictionary or the entry,
// Helvetica and 12 stay in force.
void Measure(CPDLine& line, TextServicesSession& session, MeasuredCaption& out) {
  line.GetRichContents(out.rich);
  CAgg defaults;
  if (CPDAnnotFactory* factory = AnnotFactory())
    factory->GetDefaultProperties(pdf_names::gLine.Get(), line.GetIntent(), defaults);
  const bool hasDefaults = defaults.GetKind() == kAggAtomDict;
  SXAtom font = kNullAtom;
  if (hasDefaults && defaults.HasEntryByAtom(property_names::gTextFont.Get()))
    font = defaults.EntryByAtom(property_names::gTextFont.Get()).AsAtom();
  out.font = CHostText(font == kNullAtom ? kFallbackFont : gHost.core->AtomText(font),
                       HostTextForm::kPDFText);
  // fontName is taken from out.font, so keep the two together for as long as the attributes are
  // used: the draw pass uses them again.
  out.attributes.fontName = out.font.get();
  out.attributes.fontSize = kFallbackSize;
  if (hasDefaults && defaults.HasEntryByAtom(property_names::gTextSize.Get())) {
    const double size = defaults.EntryByAtom(property_names::gTextSize.Get()).AsDouble();
    if (size > 0) out.attributes.fontSize = Fixed::FromDouble(size);
  }
  ColorValue stroke{};
  line.GetStrokeColor(stroke);
  // The text takes the stroke colour only when that is RGB; otherwise hasColor stays false.
  if (stroke.space == kColorRGB) {
    out.attributes.hasColor = true;
    for (int i = 0; i < 3; ++i) out.attributes.color[i] = stroke.components[i];
  }
  // The scratch writer is thrown away. The run is written so that the session has metrics to
  // report, so it must come before GetTextFontMetrics.
  CContentStreamWriter scratch;
  session.WriteTextRun(scratch, out.rich, out.attributes,
                       FixedRect{Fixed{}, kMeasureExtent, kMeasureExtent, Fixed{}}, 0);
  VerdTextMetrics metrics{};
  session.GetTextFontMetrics(metrics, kMetricsOfLastText);
  // The layout adds half of each extent to the midpoint, so a negative one would swap the box's
  // edges.
  out.width = std::fabs(metrics.width.ToDouble());
  out.height = std::fabs(metrics.height.ToDouble());
}

CaptionRequest RequestFor(CPDLine& line, const MeasuredCaption& caption, double width,
                          double fitWidths) {
  CaptionRequest r;
  r.width = caption.width;
  r.height = caption.height;
  std::int32_t h = 0, v = 0;
  line.GetCaptionOffset(h, v);
  r.offsetH = h;
  r.offsetV = v;
  r.top = line.GetCaptionPosition() == pdf_names::gTop.Get();
  r.lineWidth = width;
  r.leaders = {static_cast<float>(line.GetLeaderLength().ToDouble()),
               static_cast<float>(line.GetLeaderExtension().ToDouble()),
               static_cast<float>(line.GetLeaderOffset().ToDouble())};
  r.fitWidths = fitWidths;
  return r;
}

// True for two equal endings out of these four arrows; a mixed pair gives false, and so does an
// equal pair of another kind.
bool SameArrows(SXAtom a, SXAtom b) {
  if (a != b) return false;
  for (CachedAtom* arrow : {&pdf_names::gOpenArrow, &pdf_names::gClosedArrow,
                            &pdf_names::gROpenArrow, &pdf_names::gRClosedArrow})
    if (a == arrow->Get()) return true;
  return false;
}

// Adds one segment at the line's own height, `from` and `to` being x in the caption frame. The
// caller strokes, so several segments share one Stroke.
void StrokeAlong(CContentStreamWriter& writer, const CaptionLayout& layout, double from,
                 double to) {
  const DoublePoint a = layout.ToPage(from, layout.mid.y), b = layout.ToPage(to, layout.mid.y);
  writer.MoveTo(a.x, a.y);
  writer.LineTo(b.x, b.y);
}

}  // namespace

bool DrawLineWithCaption(CPDLine& line, CContentStreamWriter& writer, const LineGeometry& g,
                         double width, bool& flip) {
  flip = false;
  if (!HasCaptionText(line)) return false;
  TextServicesSession session;
  session.Open(gHost.zil->DocOfObject(line.GetObject()));
  MeasuredCaption caption;
  Measure(line, session, caption);
  CaptionLayout layout;
  if (!LayOutLineCaption(g, RequestFor(line, caption, width, kDrawFitWidths), layout)) return false;
  flip = layout.tooShort;

  if (!layout.connector.empty()) {
    writer.MoveTo(layout.connector[0].x, layout.connector[0].y);
    for (std::size_t i = 1; i < layout.connector.size(); ++i)
      writer.LineTo(layout.connector[i].x, layout.connector[i].y);
    writer.Stroke();
  }

  // The caption upright in the line's frame: turned about the midpoint.
  const double c = layout.cosine, s = layout.sine, mx = layout.mid.x, my = layout.mid.y;
  // The offsets are chosen so that the midpoint maps to itself. With c = 0, s = 1 and midpoint
  // (100, 50) they are 150 and -50, and the midpoint gives x = -50 + 150 = 100 and y = 100 - 50 =
  // 50.
  const FixedMatrix turn{Fixed::FromDouble(c),
                         Fixed::FromDouble(s),
                         Fixed::FromDouble(-s),
                         Fixed::FromDouble(c),
                         Fixed::FromDouble(mx - c * mx + s * my),
                         Fixed::FromDouble(my - s * mx - c * my)};
  writer.SaveGState();
  writer.ConcatMatrix(turn);
  session.WriteTextRun(writer, caption.rich, caption.attributes,
                       FixedRect{Fixed::FromDouble(layout.left), Fixed::FromDouble(layout.top),
                                 Fixed::FromDouble(layout.right), Fixed::FromDouble(layout.bottom)},
                       0);
  // The strokes below go through ToPage and are in page space already; under the turn they would
  // be rotated twice.
  writer.RestoreGState();
  for (const DoublePoint& corner : layout.Corners())
    writer.ExtendBBox(Fixed::FromDouble(corner.x), Fixed::FromDouble(corner.y), true);
  session.CollectTextFonts(writer);

  SXAtom begin{}, end{};
  line.GetLineEndings(begin, end);
  const bool startPulls = CPDAnnotImpl::IsDrawnLineEnding(begin);
  const bool endPulls = CPDAnnotImpl::IsDrawnLineEnding(end);
  const double from = mx - layout.halfLength, to = mx + layout.halfLength;
  if (layout.tooShort && SameArrows(begin, end)) {
    // Arrows outside, pointing in: only the stubs beyond the ends.
    StrokeAlong(writer, layout, from, from - kStubLength - (startPulls ? 0 : width));
    StrokeAlong(writer, layout, to, to + kStubLength);
  } else if (layout.tooShort) {
    StrokeAlong(writer, layout, from, to);
  } else {
    // Example: midpoint x 200, half length 100, width 2, an inline caption 40 wide, both endings
    // drawn. The line runs from 102 to 298, and the gap leaves 102 to 178 and 222 to 298.
    const double first = from + (startPulls ? width : 0), last = to - (endPulls ? width : 0);
    const bool inlineGap = line.GetCaptionPosition() != pdf_names::gTop.Get() && !layout.up &&
                           !layout.down && !layout.toLeft && !layout.toRight;
    if (inlineGap) {
      const double gap = width > 0 ? width : 1.0;
      StrokeAlong(writer, layout, first, layout.left - gap);
      StrokeAlong(writer, layout, layout.right + gap, last);
    } else {
      StrokeAlong(writer, layout, first, last);
    }
  }
  writer.Stroke();
  return true;
}

bool CaptionContainsPoint(CPDLine& line, const LineGeometry& g, double width,
                          const DoublePoint& point) {
  if (!HasCaptionText(line)) return false;
  TextServicesSession session;
  session.Open(gHost.zil->DocOfObject(line.GetObject()));
  MeasuredCaption caption;
  Measure(line, session, caption);
  CaptionLayout layout;
  return LayOutLineCaption(g, RequestFor(line, caption, width, kHitFitWidths), layout) &&
         layout.Contains(point);
}

}  // namespace vidadi
