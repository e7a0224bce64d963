#pragma once
// CPDFreeText: the "FreeText" annotation, text written straight onto the
// page. One class serves the plain box, the callout ("FreeTextCallout", a
// box with a line pointing at something) and the typewriter box; the
// intent only chooses the drawing and the tool defaults. The text colour
// lives in "DA", which this type also reads as its stroke colour; "C" is
// the box's fill. A FreeText never has a pop-up.

#include <cstdint>
#include <memory>

#include "model/impl/pd_annot_impl.h"
#include "model/impl/pd_annot_impl_factory.h"
#include "types/freetext/callout_line.h"

namespace vidadi {

class CPDFreeText : public CPDAnnotImpl {
 public:
  CPDFreeText(PDDoc doc, const FixedRect& rect, SXAtom subtype);
  CPDFreeText(std::int32_t pageHint, PDAnnot handle);

  void GetProperties(CAgg* props, SXAtom key, bool onlyExisting) override;
  void SetProperties(CAgg* props, SXAtom key) override;
  /// Writes "AP"/"N" and sets "Rect" and "RD" around the drawing. A failure
  /// leaves the old appearance, rectangle and dirty flag, and passes on.
  void BuildAppearance(bool force) override;
  /// The box (or callout) as the appearance draws it, without the text:
  /// what shows under the text while it is typed.
  ZilObj MakeAppearanceForm(const FixedRect& rect, bool flag) override;
  /// Inside the box, or near the callout line.
  Fixed DistanceToPoint(const FixedPoint& point) override;
  void DrawMoveOutline(CContentStreamWriter& writer, double dx, double dy, double scale) override;

  PDAnnot GetPopup(bool) override { return nullptr; }
  bool IsPopupOpen() override { return false; }
  void SetPopupOpen(bool) override {}
  void ResetPopupPosition() override {}

  /// The text colour of "DA"; no colour without "DA".
  void GetStrokeColor(ColorValue& out) override;
  /// Rewrites "DA" with the new text colour, leaving defaults out.
  bool SetStrokeColor(const ColorValue& color) override;

  /// "C"; no fill when absent.
  void GetFillColor(ColorValue& out);
  /// No fill removes "C". Always marks the appearance dirty.
  bool SetFillColor(const ColorValue& color);
  /// The leading ("TL") of "DA".
  Fixed GetLineSpacing();
  /// Held to 4 ... 144 (0 stays 0); "DA" rewritten only when it changed.
  void SetLineSpacing(Fixed spacing);

  /// "CL"; false when it is not an array of 4 or 6 numbers. A six-number
  /// line whose end is off the box but whose knee is on it is read swapped.
  bool ReadCalloutLine(CalloutLine& out);
  /// Four numbers when the knee is the end, else six; no notifications.
  void WriteCalloutLine(const CalloutLine& line);
  /// "LE", "None" when absent or not a name.
  SXAtom GetLineEnding();
  /// "None" removes "LE".
  void SetLineEnding(SXAtom ending);

  bool IsCallout();
  /// Rewrites "DS" from the font, size and text colour of "DA".
  void RebuildDefaultStyle();

 private:
  /// The box or callout, and the text with `withText`; `box` gets the box.
  void DrawForm(CContentStreamWriter& writer, DoubleRect& box, bool withText);
  /// The rich contents in the "DA" style, inside the box.
  void DrawText(CContentStreamWriter& writer, Fixed borderWidth, const DoubleRect& box);
  /// Keeps the callout's knee and end on a box that was moved, not resized.
  void FollowMovedBox(const DoubleRect& before);
  void SetCalloutFromValue(CAgg& value);
};

class CPDFreeTextImplFactory : public CPDAnnotImplFactoryFor<CPDFreeText> {
 public:
  /// In `rect` of the properties, else 100 by 100 at the origin.
  std::unique_ptr<CPDAnnotImpl> CreateFromProperties(SXAtom subtype, PDDoc doc,
                                                     CAgg& props) override;
};

}  // namespace vidadi
