#pragma once
// CPDLineBase: what Line and PolyLine annotations share, the pair of line
// endings ("LE") and the interior colour ("IC") that fills closed endings.

#include <cstdint>

#include "model/impl/pd_annot_impl.h"

namespace vidadi {

class CPDLineBase : public CPDAnnotImpl {
 public:
  /// "None" for both when "LE" is absent; a missing element reads as "None".
  void GetLineEndings(SXAtom& start, SXAtom& end);
  /// Writing the pair held already tells nothing. "None" twice (or kNullAtom
  /// twice) removes "LE". The appearance is the caller's to mark.
  void SetLineEndings(SXAtom start, SXAtom end);
  /// "IC"; no fill when absent.
  void GetFillColor(ColorValue& out);
  /// No fill removes "IC". Marks the appearance dirty when it changed.
  bool SetFillColor(const ColorValue& color);

 protected:
  /// A new annotation around the bounding box of the points.
  CPDLineBase(PDDoc doc, const FixedPoint* points, std::int32_t count, SXAtom subtype);
  /// A new annotation in the rectangle.
  CPDLineBase(PDDoc doc, const FixedRect& rect, SXAtom subtype);
  CPDLineBase(std::int32_t pageHint, PDAnnot handle);
};

}  // namespace vidadi
