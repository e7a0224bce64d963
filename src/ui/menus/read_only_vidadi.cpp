#include "read_only_vidadi.h"

#include <vector>

#include "agg_containers.h"
#include "annot_background_pass_mgr.h"
#include "host_error.h"
#include "pd_annot.h"
#include "pd_annot_factory.h"
#include "property_names.h"

namespace vidadi {

void SetAllVidadiReadOnly(PDDoc doc, bool notify) {
  CPDAnnotFactory* factory = AnnotFactory();
  if (factory == nullptr) return;
  FinishBackgroundPass(doc);
  std::vector<CPDAnnot*> annots;
  factory->ListVidadi(doc, annots, 0, false, kFilterAll);
  const auto markAll = [&] {
    for (CPDAnnot* annot : annots)
      annot->SetProperty(property_names::gReadOnly.Get(), CAgg(true), AnnotChangeOf(notify, false));
  };
  if (!notify) {
    markAll();
    return;
  }
  factory->BeginBatch(doc);
  const std::int32_t error = CatchHostError(markAll);
  factory->EndBatch(doc, nullptr, nullptr, false);
  Reraise(error);
}

}  // namespace vidadi
