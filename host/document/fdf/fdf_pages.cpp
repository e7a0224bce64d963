#include "host/document/fdf/fdf_pages.h"

#include "host/document/model/model_ops.h"

namespace verdant::fdf {

ScratchDoc::ScratchDoc() : doc_(pdmodel::NewScratchDoc()) {}

ScratchDoc::~ScratchDoc() {
  try {
    pdmodel::CloseDoc(doc_);
  } catch (...) {  // a host error while closing must not leave the destructor
  }
}

bool IsPopup(QPDFObjectHandle dict) {
  if (!dict.isDictionary()) return false;
  QPDFObjectHandle subtype = dict.getKey(kSubtypeKey);
  return subtype.isName() && subtype.getName() == "/Popup";
}

}  // namespace verdant::fdf
