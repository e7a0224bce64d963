/*
 * Sets the read-only property on the comments listed for a document, either quietly one by one or
 * as one batch.
 */
#include "handlers/read_only_vidadi.h"

#include <vector>

#include "core/agg/agg_containers.h"
#include "core/host/host_error.h"
#include "handlers/annot_background_pass_mgr.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "model/props/property_names.h"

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
  // Without a batch a host error passes straight out, and comments marked before it stay marked.
  if (!notify) {
    markAll();
    return;
  }
  factory->BeginBatch(doc);
  // The error is held back so that EndBatch still matches BeginBatch, and raised again afterwards.
  const std::int32_t error = CatchHostError(markAll);
  factory->EndBatch(doc, nullptr, nullptr, false);
  Reraise(error);
}

}  // namespace vidadi
