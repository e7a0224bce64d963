#include "enclosure_impl.h"

#include "agg.h"
#include "agg_containers.h"
#include "host_tables.h"

namespace vidadi {

namespace {

CachedAtom gPopupOpen("popupOpen");

const ZilTable& Zil() { return *gHost.zil.table; }

}  // namespace

CPDEnclosureImpl::CPDEnclosureImpl(const EnclosureNames& names, PDDoc doc, SXAtom subtype)
    : CPDIconAnnotImpl(names.icon, doc, subtype), names_(names) {}

CPDEnclosureImpl::CPDEnclosureImpl(const EnclosureNames& names, std::int32_t pageHint,
                                   PDAnnot handle)
    : CPDIconAnnotImpl(names.icon, pageHint, handle), names_(names) {}

void CPDEnclosureImpl::GetProperties(CAgg* props, SXAtom key, bool onlyExisting) {
  CPDIconAnnotImpl::GetProperties(props, key, onlyExisting);
  if (props == nullptr) return;
  const auto want = [&](CachedAtom& name) -> CAgg* {
    if (key != kAllKeys) return key == name.Get() ? props : nullptr;
    if (onlyExisting && !props->HasEntryByAtom(name.Get())) return nullptr;
    return &props->EntryByAtom(name.Get());
  };
  if (CAgg* out = want(names_.dataProperty)) {
    const ZilObj dict = GetObject();
    *out = CAgg(Zil().DictHasKey(dict, names_.dataKey.Get())
                    ? Zil().DictGet(dict, names_.dataKey.Get())
                    : Zil().NewNull());
  }
  if (CAgg* out = want(gPopupOpen)) *out = CAgg(false);
}

void CPDEnclosureImpl::SetProperties(CAgg* props, SXAtom key) {
  CPDIconAnnotImpl::SetProperties(props, key);
  if (props == nullptr) return;
  CAgg* in = nullptr;
  if (key == names_.dataProperty.Get())
    in = props;
  else if (key == kAllKeys && props->HasEntryByAtom(names_.dataProperty.Get()))
    in = &props->EntryByAtom(names_.dataProperty.Get());
  if (in == nullptr || in->GetKind() == kAggEmpty) return;
  SetData(in->AsZilObj(GetZilDoc()));
}

void CPDEnclosureImpl::SetData(ZilObj data) {
  const ZilDoc doc = GetZilDoc();
  if (Zil().ObjectType(data) != kZilNull &&
      (Zil().DocOfObject(data) != doc || !Zil().IsIndirect(data)))
    data = Zil().CopyObject(data, doc, true);
  const PDAnnot annot = GetAnnotHandle();
  const SXAtom key = names_.dataKey.Get();
  if (names_.notifyData) gHost.pdModel->NotifyAnnotWillChange(annot, key);
  Zil().DictPut(GetObject(), key, data);
  if (names_.notifyData) gHost.pdModel->NotifyAnnotDidChange(annot, key, 0);
}

}  // namespace vidadi
