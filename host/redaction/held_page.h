#pragma once
// A page handle of the model, held while the redaction works on the page.

#include "host/document/model/model_ops.h"

namespace verdant::redaction {

/// Acquires page `index` of the document; releases it when it goes.
class HeldPage {
 public:
  HeldPage(PDDoc doc, int index) : page_(pdmodel::AcquirePage(doc, index)) {}
  ~HeldPage() { pdmodel::ReleasePage(page_); }
  HeldPage(const HeldPage&) = delete;
  HeldPage& operator=(const HeldPage&) = delete;
  PDPage get() const { return page_; }

 private:
  PDPage page_;
};

}  // namespace verdant::redaction
