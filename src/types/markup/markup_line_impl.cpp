/*
 * Draws a text markup as one straight stroke per quad and measures the pointer's distance to that
 * same line. The line's place in the quad is fixed at construction in line_, and both drawing and
 * hit testing use it, so the two agree. The quads themselves are read afresh for each distance
 * asked.
 */
#include "types/markup/markup_line_impl.h"

#include <limits>

#include "appearance/writer/content_stream_writer.h"
#include "core/host/host_error.h"

namespace vidadi {

CPDMarkupLineImpl::CPDMarkupLineImpl(MarkupBaseLine line, PDDoc doc, const FixedRect& rect,
                                     SXAtom subtype)
    : CPDTextMarkupImpl(doc, rect, subtype), line_(line) {}

CPDMarkupLineImpl::CPDMarkupLineImpl(MarkupBaseLine line, std::int32_t pageHint, PDAnnot handle)
    : CPDTextMarkupImpl(pageHint, handle), line_(line) {}

Fixed CPDMarkupLineImpl::DistanceToPoint(const FixedPoint& point) {
  constexpr Fixed kFarAway = Fixed::FromRaw(std::numeric_limits<std::int32_t>::max());
  // Asked at every move of the pointer: a mark whose quads cannot be read is never hit, and the
  // damage is said where it is drawn.
  return Guarded(kFarAway, [&] { return BaseLineDistance(ReadQuads(), line_, point); });
}

void CPDMarkupLineImpl::SetOpacityState(CContentStreamWriter& writer) {
  const Fixed opacity = GetOpacity();
  writer.SetExtGState(opacity, opacity, kNullAtom);
}

std::size_t CPDMarkupLineImpl::DrawQuads(CContentStreamWriter& writer,
                                         const std::vector<FixedQuad>& quads,
                                         const ColorValue& color) {
  writer.SetStrokeColor(color);
  SetOpacityState(writer);
  std::size_t drawn = 0;
  for (const FixedQuad& quad : quads) {
    FixedPoint start{}, end{};
    BaseLineOf(quad, line_, start, end);
    writer.SetLineWidth(QuadEdgeSize(quad));
    writer.MoveTo(start);
    writer.LineTo(end);
    writer.Stroke();
    // The box also takes in round ends that this straight stroke does not paint, so the "Rect"
    // fitted from it can reach past the line.
    ExtendBoxForRoundEnds(writer, quad);
    ++drawn;
  }
  return drawn;
}

}  // namespace vidadi
