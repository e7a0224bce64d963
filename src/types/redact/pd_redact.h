#pragma once
// CPDRedact: the "Redact" annotation, a mark over areas of a page whose
// content redaction removes, leaving a fill colour and optional overlay
// text in their place. The areas are quadrilaterals ("QuadPoints") or the
// inner rectangle. Its appearances: "N" the mark waiting to be applied, "R"
// and "D" a preview of the result, and "RO" the overlay that applying
// stamps into each area. CPDRedactImplFactory makes and wraps them.

#include <memory>
#include <vector>

#include "model/impl/pd_annot_impl.h"
#include "model/impl/pd_annot_impl_factory.h"

namespace vidadi {

class CPDRedact : public CPDAnnotImpl {
 public:
  CPDRedact(PDDoc doc, const FixedRect& rect, SXAtom subtype);
  CPDRedact(std::int32_t pageHint, PDAnnot handle);

  /// 0 inside an area; the largest value outside, however near.
  Fixed DistanceToPoint(const FixedPoint& point) override;
  /// The common properties, then the mark's own ones.
  void GetProperties(CAgg* props, SXAtom key, bool onlyExisting) override;
  void SetProperties(CAgg* props, SXAtom key) override;
  /// Writes "N", "R", "D" and "RO" together, and fits "Rect" to areas
  /// given as quads. A host error leaves all of them and the dirty bit.
  void BuildAppearance(bool force) override;
  /// The marked areas lie on the page's content: not moved freely.
  bool GetAuthoringFlag() override { return false; }
  /// The first corner of the first area.
  void GetPopupAnchor(FixedPoint& out, bool contained) override;

  /// "IC"; none when absent.
  void GetFillColor(ColorValue& out);
  /// Marks the appearance dirty when it changed.
  bool SetFillColor(const ColorValue& color);
  /// The complete quads of "QuadPoints"; a partial last group is left out.
  std::vector<FixedQuad> ReadQuads();
  /// The quads, or the inner rectangle as one when there are none.
  std::vector<FixedQuad> Areas(bool& fromQuads);
};

class CPDRedactImplFactory : public CPDAnnotImplFactoryFor<CPDRedact> {
 public:
  /// Areas from "quads", else the "rect" given, else 100 by 100 at the
  /// origin; raises the document's version to 1.7 when it is lower.
  std::unique_ptr<CPDAnnotImpl> CreateFromProperties(SXAtom subtype, PDDoc doc,
                                                     CAgg& props) override;
};

}  // namespace vidadi
