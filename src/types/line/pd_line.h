#pragma once
// CPDLine: the "Line" annotation, a straight line between the two points of
// "L" with an ending at each end, optional leader lines (a dimension line)
// and the contents optionally shown as a caption on it.
// CPDLineImplFactory makes and wraps them.

#include <memory>

#include "model/impl/pd_annot_impl_factory.h"
#include "types/linebase/pd_line_base.h"

namespace vidadi {

class CPDLine : public CPDLineBase {
 public:
  CPDLine(PDDoc doc, const FixedPoint* points, std::int32_t count, SXAtom subtype);
  CPDLine(std::int32_t pageHint, PDAnnot handle);

  /// Distance from the line and its leader lines, less half the line width.
  Fixed DistanceToPoint(const FixedPoint& point) override;
  /// The common properties, then the Line's own ones.
  void GetProperties(CAgg* props, SXAtom key, bool onlyExisting) override;
  void SetProperties(CAgg* props, SXAtom key) override;
  /// Writes "AP"/"N" (removing "R" and "D") and sets "Rect" to the drawing
  /// grown by 5. Nothing without a page, or when clean and not forced.
  void BuildAppearance(bool force) override;
  /// The line as drawn, at a quarter of its opacity; `rect` is its box.
  ZilObj MakeAppearanceForm(const FixedRect& rect, bool flag) override;
  /// The midpoint of the line after the leader shift.
  void GetPopupAnchor(FixedPoint& out, bool contained) override;
  bool HasCaption() override { return GetCaptionFlag(); }
  /// The thin blue outline with the annotation's endings and leaders, moved.
  void DrawMoveOutline(CContentStreamWriter& writer, double dx, double dy, double scale) override;

  /// False (and both points zero) when "L" is absent.
  bool GetPoints(FixedPoint& start, FixedPoint& end);
  void SetPoints(const FixedPoint& start, const FixedPoint& end);
  Fixed GetLeaderLength();
  Fixed GetLeaderExtension();
  Fixed GetLeaderOffset();
  bool SetLeaderLength(Fixed value);
  bool SetLeaderExtension(Fixed value);
  bool SetLeaderOffset(Fixed value);
  bool GetCaptionFlag();
  bool SetCaptionFlag(bool shown);
  /// "Inline" when absent.
  SXAtom GetCaptionPosition();
  /// Writing the default removes "CP"; marks the appearance dirty on change.
  void SetCaptionPosition(SXAtom position, SXAtom fallback);
  void GetCaptionOffset(std::int32_t& horizontal, std::int32_t& vertical);
  /// True when "CO" was written or removed; sends no notification and
  /// leaves the dirty bit to the caller.
  bool SetCaptionOffset(std::int32_t horizontal, std::int32_t vertical);

 private:
  /// The drawing; `box` receives its bounding box. `preview` quarters the
  /// opacity and leaves out the caption.
  ZilObj MakeLineForm(bool preview, FixedRect& box);
  /// Stretches both points with the rectangle's change from `before`.
  void FitPointsToRect(const FixedRect& before, const FixedRect& after);
};

class CPDLineImplFactory : public CPDAnnotImplFactoryFor<CPDLine> {
 public:
  std::unique_ptr<CPDAnnotImpl> CreateFromProperties(SXAtom subtype, PDDoc doc,
                                                     CAgg& props) override;
};

}  // namespace vidadi
