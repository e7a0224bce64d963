/*
 * Paints a highlight as one closed band per quad, measures how near a point is to it, and asks for
 * a rebuild when the normal appearance is missing. Translucent picks the look and is asked twice
 * in one build, by DrawQuads and then by WrapForm, so its answer must stay the same in between. If
 * translucent, the band is filled and its form wrapped with the opacity and the Multiply blend;
 * otherwise it is outlined and the form goes through unchanged.
 */
#include "types/markup/pd_highlight.h"

#include <algorithm>
#include <limits>

#include "appearance/writer/content_stream_writer.h"
#include "appearance/writer/grouped_appearance.h"
#include "core/geometry/fixed_distances.h"
#include "core/host/cached_atom.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/warnings/warning_channel.h"
#include "model/pd_annot_factory.h"

namespace vidadi {

namespace {

CachedAtom& gAppearanceKey = pdf_names::gAP;
CachedAtom& gNormalKey = pdf_names::gN;

constexpr Fixed kFarAway = Fixed::FromRaw(std::numeric_limits<std::int32_t>::max());

// Halves the raw integer and drops any remainder: a raw 3 gives 1.
Fixed Half(Fixed value) { return Fixed::FromRaw(value.raw / 2); }

}  // namespace

CPDHighlight::CPDHighlight(PDDoc doc, const FixedRect& rect, SXAtom subtype)
    : CPDTextMarkupImpl(doc, rect, subtype) {}

// Wrapping leaves the appearance alone: another program's highlight keeps
// its look while it is only listed.
CPDHighlight::CPDHighlight(std::int32_t pageHint, PDAnnot handle)
    : CPDTextMarkupImpl(pageHint, handle) {}

bool CPDHighlight::Translucent() const {
  const CPDAnnotFactory* factory = AnnotFactory();
  // With no factory to ask, transparency counts as allowed.
  return factory == nullptr || factory->GetTransparencyOK();
}

std::size_t CPDHighlight::DrawQuads(CContentStreamWriter& writer,
                                    const std::vector<FixedQuad>& quads, const ColorValue& color) {
  const bool translucent = Translucent();
  if (translucent)
    writer.SetFillColor(color);
  else
    writer.SetStrokeColor(color);
  std::size_t drawn = 0;
  for (const FixedQuad& quad : quads) {
    writer.SetLineWidth(QuadEdgeSize(quad));
    // The path goes from the lower left corner round to the upper left, along the top, and round
    // to the lower right. The lower edge is not drawn here: filling closes the path by itself,
    // while the outline needs CloseStroke to add that edge.
    writer.MoveTo(quad.p2);
    writer.ArcCurveTo(quad.p0, kRoundEndRatio, kRoundEndAngle);
    writer.LineTo(quad.p1);
    writer.ArcCurveTo(quad.p3, kRoundEndRatio, kRoundEndAngle);
    if (translucent)
      writer.Fill();
    else
      writer.CloseStroke();
    ++drawn;
  }
  return drawn;
}

ZilObj CPDHighlight::WrapForm(ZilObj form) {
  if (!Translucent()) return form;
  return MakeGroupedAppearance(form, GetOpacity(), pdf_names::gMultiply.Get());
}

Fixed CPDHighlight::DistanceToPoint(const FixedPoint& point) {
  // Asked at every move of the pointer: a mark whose quads cannot be read is never hit, and the
  // damage is said where it is drawn.
  return Guarded(kFarAway, [&] {
    BorderStyleRec border{};
    GetBorderStyle(border);
    const Fixed half = Half(border.width);
    Fixed nearest = kFarAway;
    for (const FixedQuad& quad : ReadQuads()) {
      // A point inside any quad answers 0 at once, whatever the border width.
      if (FixedQuadContainsPoint(quad, point)) return Fixed{};
      const Fixed sides = std::min({FixedPointLineDistance(quad.p0, quad.p2, point),
                                    FixedPointLineDistance(quad.p2, quad.p3, point),
                                    FixedPointLineDistance(quad.p3, quad.p1, point),
                                    FixedPointLineDistance(quad.p1, quad.p0, point)});
      // Half the border comes off here and half again after the loop. With a border of 2, a point
      // 5 away from the nearest side answers 5 - 1 - 1 = 3. The value may fall below 0 here, as
      // the clamp comes last.
      nearest = std::min(nearest, sides - half);
    }
    return std::max(nearest - half, Fixed{});
  });
}

void CPDHighlight::OnChangesEnded() {
  // An appearance that cannot be read counts as present: nothing is rebuilt on a guess.
  const bool missing = Guarded(false, WarnOnError("read the highlight's appearance", ""), [&] {
    // Missing means no "AP", an "AP" that is not a dictionary, no "N" in it, or an "N" that is not
    // a stream. A dictionary of several states under "N" therefore counts as missing too.
    const ZilObj dict = GetObject();
    if (!gHost.zil->DictHasKey(dict, gAppearanceKey.Get())) return true;
    const ZilObj ap = gHost.zil->DictGet(dict, gAppearanceKey.Get());
    if (gHost.zil->ObjectType(ap) != kZilDict || !gHost.zil->DictHasKey(ap, gNormalKey.Get()))
      return true;
    return gHost.zil->ObjectType(gHost.zil->DictGet(ap, gNormalKey.Get())) != kZilStream;
  });
  if (missing) SetAppearanceDirty();
}

}  // namespace vidadi
