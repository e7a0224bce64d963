#include "types/attach/pd_attach.h"

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "types/attach/embedded_file_spec.h"

namespace vidadi {

namespace {

CachedAtom gAttachIcon("attachIcon");
CachedAtom gAttachDefault("PushPin");
CachedAtom gFSZilObj("FSZilObj");
CachedAtom gFSKey("FS");
CachedAtom gAttachmentPath("attachmentPath");

const EnclosureNames kAttachNames{
    {gAttachIcon, gAttachDefault}, gFSZilObj, gFSKey, true, gAttachmentPath,
    &NewEmbeddedFileSpec,          true};

}  // namespace

CPDAttach::CPDAttach(PDDoc doc, SXAtom subtype) : CPDEnclosureImpl(kAttachNames, doc, subtype) {}

CPDAttach::CPDAttach(std::int32_t pageHint, PDAnnot handle)
    : CPDEnclosureImpl(kAttachNames, pageHint, handle) {}

void CPDAttach::LoadNewData(PDDoc doc, CAgg& props) {
  CPDEnclosureImpl::LoadNewData(kAttachNames, doc, props);
}

}  // namespace vidadi
