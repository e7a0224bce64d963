#pragma once
// CPDStamp: the "Stamp" annotation, a rubber-stamp picture. Its appearance
// is not drawn from properties: it is a form handed in ("APZilObj") or the
// one the annotation already shows, fitted into "Rect" without distortion,
// turned by "Rotate" and wrapped for the opacity. A stamp without any form
// shows a crossed box.

#include <cstdint>
#include <memory>

#include "model/impl/pd_annot_impl.h"
#include "model/impl/pd_annot_impl_factory.h"
#include "verd_geometry.h"

namespace vidadi {

class CPDStamp : public CPDAnnotImpl {
 public:
  CPDStamp(PDDoc doc, const FixedRect& rect, SXAtom subtype);
  CPDStamp(std::int32_t pageHint, PDAnnot handle);

  /// "Name", "Draft" when absent.
  SXAtom GetName();
  /// "Draft" removes "Name". Marks the appearance dirty when it changed;
  /// the next build must not reuse the shown form.
  void SetName(SXAtom name);
  /// The picture's outline on the page: the form's box through its matrix,
  /// scaled and centred into the inner rectangle (upper left, upper right,
  /// lower left, lower right).
  void GetStampQuad(FixedQuad& out);

  /// 0 inside the picture's outline, else the distance to its nearest side.
  Fixed DistanceToPoint(const FixedPoint& point) override;
  /// The common properties, then "APZilObj" (the form, unwrapped) and "AP".
  void GetProperties(CAgg* props, SXAtom key, bool onlyExisting) override;
  /// "AP" and "APZilObj" first, then the common properties (so "rect" and
  /// "rotate" meet the new form).
  void SetProperties(CAgg* props, SXAtom key) override;
  void BuildAppearance(bool force) override;
  /// The unturned box of the picture about the inner rectangle's centre.
  void GetRotatedBounds(FixedRect& out, std::int16_t& rotation) override;
  void DrawMoveOutline(CContentStreamWriter& writer, double dx, double dy, double scale) override;
  /// Fits the form into the rectangle keeping its proportions; a flat
  /// rectangle takes the form's own size about its centre. Changes nothing
  /// without a form or for a form without area.
  bool SetRect(const DoubleRect& inner, const DoubleRect* outer) override;
  /// Turns the shown form to the new angle, then writes "Rotate".
  void SetRotate(std::int16_t rotation) override;
  /// Writes "C", which the picture does not show: the dirty state stays.
  bool SetStrokeColor(const ColorValue& color) override;

 private:
  /// "AP"/"N" as shown; the null object when absent or unreadable.
  ZilObj ShownForm();
  /// The stamp's own picture inside the shown form: opacity wraps it twice.
  ZilObj ShownPicture();
  /// The form the next build will use, as far as one is known.
  ZilObj FormToFit();
  void SetCachedForm(CAgg& value, std::int16_t rotation);
  /// The form the document keeps for the stamp name and rotation, or the
  /// null object.
  ZilObj FindStampAppearance(SXAtom name, std::int16_t rotation);
  void DrawPlaceholder();

  bool reimport_ = false;
  // The name changed since the last build: the shown form is another stamp's.
  bool renamed_ = false;
  ZilObj cachedForm_{};
  // The angle the cached form is drawn for.
  std::int16_t cachedRotation_ = 0;
  // The cached form is the document's picture for the stamp's name.
  bool cachedByName_ = false;
};

class CPDStampImplFactory : public CPDAnnotImplFactoryFor<CPDStamp> {
 public:
  /// `rect` when given, else 100 by 100 at the origin; the form fits it.
  std::unique_ptr<CPDAnnotImpl> CreateFromProperties(SXAtom subtype, PDDoc doc,
                                                     CAgg& props) override;
};

}  // namespace vidadi
