/*
 * Makes file attachment annotations by handing one constant table of names, defaults and a file
 * specification maker to the shared enclosure base.
 */
#include "types/attach/pd_attach.h"

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/objects/pdf_names.h"
#include "model/props/property_names.h"
#include "types/attach/embedded_file_spec.h"

namespace vidadi {

namespace {

CachedAtom& gAttachDefault = pdf_names::gPushPin;

// One table serves both constructors and LoadNewData, so a new comment's properties are prepared
// under the same names that its object is built with.
const EnclosureNames kAttachNames{{property_names::gAttachIcon, gAttachDefault},
                                  pdf_names::gFSZilObj,
                                  pdf_names::gFS,
                                  true,
                                  property_names::gAttachmentPath,
                                  &NewEmbeddedFileSpec,
                                  true};

}  // namespace

CPDAttach::CPDAttach(PDDoc doc, SXAtom subtype) : CPDEnclosureImpl(kAttachNames, doc, subtype) {}

CPDAttach::CPDAttach(std::int32_t pageHint, PDAnnot handle)
    : CPDEnclosureImpl(kAttachNames, pageHint, handle) {}

void CPDAttach::LoadNewData(PDDoc doc, CAgg& props) {
  CPDEnclosureImpl::LoadNewData(kAttachNames, doc, props);
}

}  // namespace vidadi
