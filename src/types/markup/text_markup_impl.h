#pragma once
// CPDTextMarkupImpl: what Highlight, Underline, StrikeOut and Squiggly
// annotations share. Their geometry is a list of quadrilaterals over the
// marked text ("QuadPoints", script property "quads"); they are anchored to
// the text, so the authoring handler never moves or resizes them freely.
// Subclasses draw the quads; the base reads them, stores the appearance and
// fits "Rect" to the drawing.

#include <cstdint>
#include <memory>
#include <vector>

#include "model/impl/pd_annot_impl.h"
#include "model/impl/pd_annot_impl_factory.h"
#include "verd_geometry.h"

namespace vidadi {

class CContentStreamWriter;

class CPDTextMarkupImpl : public CPDAnnotImpl {
 public:
  /// The common properties, then "quads" (one fixed quad per element).
  void GetProperties(CAgg* props, SXAtom key, bool onlyExisting) override;
  /// The common properties, then "quads" into "QuadPoints" (marks dirty).
  void SetProperties(CAgg* props, SXAtom key) override;
  /// Builds nothing without a page or a colour, or when not dirty and not
  /// forced. When no quad could be drawn "Rect" and "AP" stay as they were.
  void BuildAppearance(bool force) override;
  bool GetAuthoringFlag() override { return false; }
  /// The first quad's upper left corner; the inner rectangle's upper left
  /// without quads.
  void GetPopupAnchor(FixedPoint& out, bool contained) override;

  /// The complete quads of "QuadPoints", up to the first that cannot be read.
  std::vector<FixedQuad> ReadQuads();

 protected:
  CPDTextMarkupImpl(PDDoc doc, const FixedRect& rect, SXAtom subtype);
  CPDTextMarkupImpl(std::int32_t pageHint, PDAnnot handle);

  /// Sets up the writer and draws the quads; answers how many were drawn.
  virtual std::size_t DrawQuads(CContentStreamWriter& writer, const std::vector<FixedQuad>& quads,
                                const ColorValue& color) = 0;
  /// The finished form as "N" is to hold it; the writer's form by default.
  virtual ZilObj WrapForm(ZilObj form) { return form; }
};

/// The rounded ends of a highlight: curves whose controls lie a third of
/// the chord away, at 45 degrees to it.
inline constexpr double kRoundEndRatio = 1.0 / 3.0;
inline constexpr double kRoundEndAngle = 0.7853981633974483;

/// Where a line of Underline, StrikeOut or Squiggly runs through a quad:
/// `top` parts of the upper edge to `bottom` parts of the lower one.
struct MarkupBaseLine {
  int top;
  int bottom;
};

/// The start (P0/P2 side) and end (P1/P3 side) of the line.
void BaseLineOf(const FixedQuad& quad, MarkupBaseLine line, FixedPoint& start, FixedPoint& end);
/// A sixteenth of the right edge's |dy| + |dx|: the text height's share
/// that sizes strokes.
Fixed QuadEdgeSize(const FixedQuad& quad);
/// The smallest distance from the point to the quads' base lines, never
/// below 0; the largest fixed value without quads.
Fixed BaseLineDistance(const std::vector<FixedQuad>& quads, MarkupBaseLine line,
                       const FixedPoint& point);
/// Grows the box by the rounded ends a highlight of the quad would have.
void ExtendBoxForRoundEnds(CContentStreamWriter& writer, const FixedQuad& quad);

/// The rectangle a new text markup starts in: the quads' bounding box, or
/// 100 by 100 at the origin when they have no area. Gives missing "quads"
/// the one quad 0 0 100 100.
FixedRect NewMarkupRect(CAgg& props);

/// The factory of one text-markup class.
template <typename Impl>
class CPDTextMarkupImplFactory : public CPDAnnotImplFactoryFor<Impl> {
 public:
  std::unique_ptr<CPDAnnotImpl> CreateFromProperties(SXAtom subtype, PDDoc doc,
                                                     CAgg& props) override;
};

/// Applies every property and places the pop-up unless one was given.
void ApplyNewMarkupProperties(CPDAnnotImpl& impl, CAgg& props);

template <typename Impl>
std::unique_ptr<CPDAnnotImpl> CPDTextMarkupImplFactory<Impl>::CreateFromProperties(SXAtom subtype,
                                                                                   PDDoc doc,
                                                                                   CAgg& props) {
  auto impl = std::make_unique<Impl>(doc, NewMarkupRect(props), subtype);
  ApplyNewMarkupProperties(*impl, props);
  return impl;
}

}  // namespace vidadi
