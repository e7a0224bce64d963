#include "pd_attach.h"

#include "agg.h"
#include "agg_containers.h"
#include "embedded_file_spec.h"
#include "host_path.h"
#include "host_text.h"
#include "text_string.h"

namespace vidadi {

namespace {

CachedAtom gAttachIcon("attachIcon");
CachedAtom gAttachDefault("PushPin");
CachedAtom gFSZilObj("FSZilObj");
CachedAtom gFSKey("FS");
CachedAtom gAttachmentPath("attachmentPath");

const EnclosureNames kAttachNames{{gAttachIcon, gAttachDefault}, gFSZilObj, gFSKey, true};

}  // namespace

CPDAttach::CPDAttach(PDDoc doc, SXAtom subtype) : CPDEnclosureImpl(kAttachNames, doc, subtype) {}

CPDAttach::CPDAttach(std::int32_t pageHint, PDAnnot handle)
    : CPDEnclosureImpl(kAttachNames, pageHint, handle) {}

void CPDAttach::SetProperties(CAgg* props, SXAtom key) {
  CPDEnclosureImpl::SetProperties(props, key);
  if (props == nullptr) return;
  CAgg* in = nullptr;
  if (key == gAttachmentPath.Get())
    in = props;
  else if (key == kAllKeys && props->HasEntryByAtom(gAttachmentPath.Get()))
    in = &props->EntryByAtom(gAttachmentPath.Get());
  if (in == nullptr || in->GetKind() == kAggEmpty) return;
  CAgg value(*in);
  CHostPath path;
  path.SetFromText(value.AsHostText().get(), true);
  SetData(NewEmbeddedFileSpec(GetZilDoc(), path));
  CTextStringPtr contents(TextString::Create(nullptr, kTextPDF));
  GetContents(contents.get());
  if (!TextString::IsEmpty(contents.get())) return;
  const CTextStringPtr name(TextString::Create(path.GetFileName().c_str(), kTextHostScript));
  SetContents(name.get());
}

std::unique_ptr<CPDAnnotImpl> CPDAttachImplFactory::CreateFromProperties(SXAtom subtype, PDDoc doc,
                                                                         CAgg& props) {
  auto attach = std::make_unique<CPDAttach>(doc, subtype);
  attach->ApplyNewProperties(props);
  return attach;
}

std::unique_ptr<CPDAnnotImpl> CPDAttachImplFactory::Wrap(SXAtom, std::int32_t pageHint,
                                                         PDAnnot handle) {
  return std::make_unique<CPDAttach>(pageHint, handle);
}

}  // namespace vidadi
