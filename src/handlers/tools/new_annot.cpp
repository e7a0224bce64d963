/*
 * Gathers a new comment's loose properties and its typed fields into one property bag.
 */
#include "handlers/tools/new_annot.h"

#include "model/props/property_names.h"

namespace vidadi {

NewAnnot::NewAnnot(SXAtom subtype, std::int32_t pageIndex) : type(subtype), page(pageIndex) {
  props.AsAtomDict();
}

// The typed fields are written last, so they replace entries of the same name in props. An unset
// point, popup or intent writes nothing, leaving any such entry from props in place.
CAgg NewAnnot::ToProps() const {
  CAgg bag = props;
  bag.AsAtomDict();
  if (point) bag.EntryByAtom(property_names::gPoint.Get()) = CAgg(*point);
  if (popup) {
    bag.EntryByAtom(property_names::gPopupRect.Get()) = CAgg(popup->rect);
    bag.EntryByAtom(property_names::gPopupOpen.Get()) = CAgg(popup->open);
  }
  bag.EntryByAtom(property_names::gPage.Get()) = CAgg(page);
  bag.EntryByAtom(property_names::gType.Get()) = CAgg(type);
  if (intent != kNullAtom) bag.EntryByAtom(property_names::gIntent.Get()) = CAgg(intent);
  return bag;
}

}  // namespace vidadi
