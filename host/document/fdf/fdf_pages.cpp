#include "host/document/fdf/fdf_pages.h"

#include "host/document/model/model_ops.h"

namespace verdant::fdf {

HeldPage::HeldPage(PDDoc doc, std::int32_t number) : page_(pdmodel::AcquirePage(doc, number)) {}

HeldPage::~HeldPage() {
  try {
    pdmodel::ReleasePage(page_);
  } catch (...) {  // a host error while releasing must not leave the destructor
  }
}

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
