#pragma once
// CPDIconAnnotImpl: what note, sound and file-attachment comments share.
// An icon of the catalogue drawn in the comment's colour, named by "Name",
// placed by its top-left corner ("point") and always as large as the icon:
// the rectangle follows the icon, never the other way round.

#include <cstdint>

#include "core/host/cached_atom.h"
#include "model/impl/pd_annot_impl.h"

namespace vidadi {

/// The names one icon subtype uses.
struct IconAnnotNames {
  CachedAtom& iconProperty;  // the script property of "Name"
  CachedAtom& defaultIcon;   // an absent "Name", and the drawing of an unknown one
};

class CPDIconAnnotImpl : public CPDAnnotImpl {
 public:
  /// "Name", the default icon when absent.
  SXAtom GetIconName();
  /// Atom 0 is ignored; the default icon removes "Name". A change marks the
  /// appearance dirty and refits the rectangle to the new icon at the same
  /// top-left corner, so the new drawing is not squeezed into the old box.
  void SetIconName(SXAtom icon);

  /// The common properties, then the icon and "point".
  void GetProperties(CAgg* props, SXAtom key, bool onlyExisting) override;
  void SetProperties(CAgg* props, SXAtom key) override;
  /// "AP"/"N" := the catalogue's form of the icon in "C" (the default icon
  /// for an unknown name), through a group when "CA" is below 1. The
  /// rectangle stays; "R" and "D" are left as they are.
  void BuildAppearance(bool force) override;
  /// Keeps the top-left corner of `inner` and gives it the icon's size.
  /// False, changing nothing, when no size is known.
  bool SetRect(const DoubleRect& inner, const DoubleRect* outer) override;
  /// The icon in light blue at the moved place.
  void DrawMoveOutline(CContentStreamWriter& writer, double dx, double dy, double scale) override;

  /// What a new icon comment does after its construction: "point" (100, 100)
  /// when the properties have none, NoZoom and NoRotate, every property.
  void ApplyNewProperties(CAgg& props);

 protected:
  /// A new annotation of the subtype with an empty rectangle, on no page.
  CPDIconAnnotImpl(const IconAnnotNames& names, PDDoc doc, SXAtom subtype);
  CPDIconAnnotImpl(const IconAnnotNames& names, std::int32_t pageHint, PDAnnot handle);

 private:
  enum class SizeSource { kNone, kAppearance, kCatalogue };
  /// The size of the drawing the annotation shows or is about to show.
  SizeSource IconSize(Fixed& width, Fixed& height);
  /// The current normal appearance's box size; false when there is none.
  bool AppearanceSize(Fixed& width, Fixed& height);
  /// The catalogue's size of the icon that a build draws for this name.
  bool CatalogueSize(bool withFallback, Fixed& width, Fixed& height);
  void SetPoint(const FixedPoint& point);

  const IconAnnotNames& names_;
};

}  // namespace vidadi
