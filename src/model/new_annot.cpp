/*
 * Makes props an atom dictionary from the start, still empty.
 */
#include "model/new_annot.h"

namespace vidadi {

NewAnnot::NewAnnot(SXAtom subtype, std::int32_t pageIndex) : type(subtype), page(pageIndex) {
  props.AsAtomDict();
}

}  // namespace vidadi
