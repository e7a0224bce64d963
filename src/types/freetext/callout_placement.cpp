/*
 * Works out where a new callout or typewriter box goes and writes the result as entries of a
 * property aggregate. The tool defaults held by the annotation factory give a font and border, the
 * font gives a line extent, and that extent gives the box its height. For a callout, the box is
 * set about a centre, shifted into the page and handed to FitCallout, with RelocateCalloutBox as
 * the fallback when no side takes the line. The typewriter path shares the defaults and the
 * metrics but leaves the box to TypewriterBox.
 */
#include "types/freetext/callout_placement.h"

#include <utility>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/host/cached_atom.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "model/pd_annot_factory.h"
#include "model/props/property_names.h"
#include "types/freetext/callout_editing.h"
#include "types/freetext/free_text_drawing.h"
#include "types/freetext/free_text_tool_style.h"

namespace vidadi {

namespace {

CachedAtom& gCalloutIntent = pdf_names::gFreeTextCallout;
CachedAtom& gTypewriterIntent = pdf_names::gFreeTextTypeWriter;

// Two border widths above the text and two below, matching DrawFreeTextText, which insets the box
// by twice the border width on each side.
constexpr double kMarginsPerWidth = 4.0;

// AsAtomDict comes last so that callers can look up entries even when there is no factory to fill
// the aggregate.
CAgg DefaultsOf(SXAtom intent) {
  CAgg defaults;
  if (CPDAnnotFactory* factory = AnnotFactory())
    factory->GetDefaultProperties(pdf_names::gFreeText.Get(), intent, defaults);
  defaults.AsAtomDict();
  return defaults;
}

// An absent entry and an empty one both give null, so callers need a single test. The pointer
// leads into `dict` and must not outlive it.
CAgg* Entry(CAgg& dict, CachedAtom& key) {
  if (!dict.HasEntryByAtom(key.Get())) return nullptr;
  CAgg& entry = dict.EntryByAtom(key.Get());
  return entry.GetKind() == kAggEmpty ? nullptr : &entry;
}

// The swap in DefaultBoxAbout and the cases of TypewriterBox rely on one of these four values, so
// anything else raises here.
int RotationOf(PDPage page) {
  const int rotation = gHost.pdModel->PageRotation(page);
  if (rotation != 0 && rotation != 90 && rotation != 180 && rotation != 270)
    RaiseHostError(kErrBadParameter, "the page's rotation is not a multiple of 90 degrees");
  return rotation;
}

/// The default box about the centre, turned with the page and kept on it.
DoubleRect DefaultBoxAbout(PDPage page, const DoublePoint& centre) {
  const int rotation = RotationOf(page);
  double height = 0, width = 0;
  GetDefaultCalloutBoxSize(gHost.pdModel->DocOfPage(page), height, width);
  // On a page turned by a quarter the box's long side runs along page y. A box 108 wide and 20
  // high about (300, 400) becomes left 290, right 310, bottom 346, top 454.
  if (rotation == 90 || rotation == 270) std::swap(height, width);
  DoubleRect box{centre.y - height / 2, centre.x - width / 2, 0, 0};
  box.right = box.left + width;
  box.top = box.bottom + height;
  MoveRectIntoPage(PageBoxOf(page), box);
  return box;
}

}  // namespace

LineMetrics GetFontMetricsForProperties(PDDoc doc, CAgg& props) {
  if (doc == nullptr) RaiseHostError(kErrBadParameter, "no document to measure the text's font in");
  LineMetrics metrics;
  CAgg* font = Entry(props, property_names::gTextFont);
  if (font == nullptr) return metrics;
  CAgg* size = Entry(props, property_names::gTextSize);
  // Without `textSize` the font is measured at size zero, not at a substitute size.
  const Fixed points = size == nullptr ? Fixed{} : Fixed::FromDouble(size->AsDouble());
  const char* family = gHost.core->AtomText(font->AsAtom());
  if (family == nullptr || *family == '\0') return metrics;
  VerdFontMetrics measured{};
  gHost.textServices->GetFamilyFontMetrics(doc, family, false, false, points, &measured);
  metrics.ascent = measured.ascent.ToDouble();
  metrics.descent = measured.descent.ToDouble();
  metrics.lineExtent = measured.lineHeight.ToDouble();
  return metrics;
}

void GetDefaultCalloutBoxSize(PDDoc doc, double& height, double& width) {
  CAgg defaults = DefaultsOf(gCalloutIntent.Get());
  CAgg* border = Entry(defaults, property_names::gWidth);
  width = kDefaultCalloutWidth;
  // With a line extent of 14 and a border of 2 the height is 14 + 4 * 2 = 22. A missing border
  // width counts as 1, and a missing font leaves only the border's share.
  height = GetFontMetricsForProperties(doc, defaults).lineExtent +
           kMarginsPerWidth * (border == nullptr ? 1.0 : border->AsDouble());
}

bool PlaceDefaultCallout(CalloutLine& line, PDPage page, DoubleRect& box,
                         const DoublePoint& centre) {
  box = DefaultBoxAbout(page, centre);
  // `line.start` must be set by the caller. Passing true for `refit` has the end and knee chosen
  // afresh, so the values they arrive with are not kept.
  return FitCallout(line.end, line.knee, true, line.start, box);
}

void MakeDefaultCalloutProperties(PDPage page, const DoublePoint& start, const DoublePoint& centre,
                                  CAgg& props) {
  props.AsAtomDict();
  CalloutLine line{start, {0, 0}, centre};
  DoubleRect box{};
  // Relocation may change the box as well as the line, so both are stored only after this step.
  if (!PlaceDefaultCallout(line, page, box, centre))
    RelocateCalloutBox(line.end, line.knee, PageBoxOf(page), line.start, box);
  CAgg numbers;
  CAggArray& n = numbers.AsArray();
  const double values[] = {line.start.x, line.start.y, line.knee.x,
                           line.knee.y,  line.end.x,   line.end.y};
  n.Resize(std::size(values));
  for (std::size_t i = 0; i < std::size(values); ++i) n[i] = CAgg(values[i]);
  props.EntryByAtom(property_names::gRotate.Get()) = CAgg(std::int32_t{RotationOf(page)});
  props.EntryByAtom(property_names::gCallout.Get()) = std::move(numbers);
  props.EntryByAtom(property_names::gRect.Get()) = CAgg(box);
}

void MakeTypewriterProperties(PDPage page, const DoublePoint& point, CAgg& props) {
  props.AsAtomDict();
  CAgg defaults = DefaultsOf(gTypewriterIntent.Get());
  LineMetrics metrics = GetFontMetricsForProperties(gHost.pdModel->DocOfPage(page), defaults);
  // Only the extent is replaced; ascent and descent stay as measured, zero when there was no font.
  if (metrics.lineExtent <= 0) metrics.lineExtent = kDefaultTypewriterExtent;
  const int rotation = RotationOf(page);
  props.EntryByAtom(property_names::gRotate.Get()) = CAgg(std::int32_t{rotation});
  props.EntryByAtom(property_names::gRect.Get()) = CAgg(TypewriterBox(point, metrics, rotation));
}

}  // namespace vidadi
