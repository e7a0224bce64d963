#pragma once
// A page handle of the model, held for a scope.

#include <cstdint>

#include "host/document/model/model_ops.h"
#include "host/runtime/core/host_errors.h"

namespace verdant {

/// Acquires page `number` of the document; releases it when it goes.
class HeldPage {
 public:
  HeldPage(PDDoc doc, std::int32_t number) : page_(pdmodel::AcquirePage(doc, number)) {}
  ~HeldPage() {
    try {
      const StHostFrame frame;
      pdmodel::ReleasePage(page_);
    } catch (const HostError&) {
      // The document let go of the page first (it closed, or the page was
      // deleted): there is nothing left to give back.
    }
  }
  HeldPage(const HeldPage&) = delete;
  HeldPage& operator=(const HeldPage&) = delete;
  PDPage get() const { return page_; }

 private:
  PDPage page_;
};

}  // namespace verdant
