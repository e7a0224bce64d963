// Bringing an annotation back as it was, for undo and redo: what another
// program left out stays out.
#include <initializer_list>

#include "core/agg/agg_containers.h"
#include "core/host/cached_atom.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "model/impl/pd_annot_impl.h"
#include "model/names/pd_annot_name_index.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "model/props/model_keys.h"
#include "model/props/property_names.h"

namespace vidadi {

namespace {

/// An entry that a new annotation is given, and the properties that read it.
/// Read from an annotation without the entry, they answer what a new one
/// would get, so they must not be written back.
struct GivenEntry {
  CachedAtom key;
  std::initializer_list<const char*> properties;
  bool isPopup = false;  // an annotation of its own, taken off the page too
};

GivenEntry gGivenEntries[] = {
    {CachedAtom{"CreationDate"}, {"creationDate"}},
    {CachedAtom{"M"}, {"modDate"}},
    {CachedAtom{"RC"}, {"richContents"}},
    {CachedAtom{"C"}, {"strokeColor"}},
    {CachedAtom{"Popup"}, {"popupOpen", "popupRect"}, true},
};

bool HasAnyProperty(const CAgg& props, const GivenEntry& entry) {
  for (const char* name : entry.properties)
    if (props.HasEntryByAtom(gHost.core->InternAtom(name))) return true;
  return false;
}

/// Takes out of the new annotation the given entries that `props` leaves out.
void RemoveUnwanted(CPDAnnot& annot, const CAgg& props) {
  const PDAnnot handle = annot.GetAnnotHandle();
  const ZilObj dict = gHost.pdModel->AnnotObject(handle);
  for (GivenEntry& entry : gGivenEntries) {
    const SXAtom key = entry.key.Get();
    if (HasAnyProperty(props, entry) || !gHost.zil->DictHasKey(dict, key)) continue;
    if (entry.isPopup) {
      annot.impl().RemovePopup();
      continue;
    }
    // Told around the change, so that the host forgets what it read of it.
    gHost.pdModel->NotifyAnnotWillChange(handle, key);
    gHost.zil->DictRemove(dict, key);
    gHost.pdModel->NotifyAnnotDidChange(handle, key, 0);
  }
}

/// Puts back the flags and rectangle a comment without an appearance had as
/// read, and takes off the appearance that making it again drew: reading it
/// wrote none of them, so its undo must not either.
void RestoreAsRead(CPDAnnot& annot, CAgg& props) {
  const SXAtom flagsKey = pdf_names::gF.Get(), rectKey = pdf_names::gRect.Get();
  if (!props.HasEntryByAtom(property_names::gRectAsRead.Get())) return;
  const PDAnnot handle = annot.GetAnnotHandle();
  const ZilObj dict = gHost.pdModel->AnnotObject(handle);
  CPDAnnotImpl& impl = annot.impl();
  annot.WriteEntriesAsRead([&] {
    if (props.HasEntryByAtom(property_names::gFlagsAsRead.Get())) {
      const std::int32_t flags = props.EntryByAtom(property_names::gFlagsAsRead.Get()).AsInt();
      gHost.pdModel->NotifyAnnotWillChange(handle, flagsKey);
      gHost.zil->DictPut(dict, flagsKey,
                         gHost.zil->NewInteger(gHost.zil->DocOfObject(dict), false, flags));
      gHost.pdModel->NotifyAnnotDidChange(handle, flagsKey, 0);
    }
    const DoubleRect rect = props.EntryByAtom(property_names::gRectAsRead.Get()).AsDoubleRect();
    gHost.pdModel->NotifyAnnotWillChange(handle, rectKey);
    impl.ForgetKnownRect();
    impl.SetRectKey(rectKey, &rect);
    gHost.pdModel->NotifyAnnotDidChange(handle, rectKey, 0);
    const SXAtom ap = model_keys::kAP.Get();
    if (gHost.zil->DictHasKey(dict, ap)) {
      gHost.pdModel->NotifyAnnotWillChange(handle, ap);
      gHost.zil->DictRemove(dict, ap);
      gHost.pdModel->NotifyAnnotDidChange(handle, ap, 0);
    }
  });
  impl.ClearAppearanceDirty();
  impl.SetKeptAsRead();
}

}  // namespace

void CPDAnnotFactory::OmitAbsentEntries(CPDAnnot& annot, CAgg& props) {
  const ZilObj dict = gHost.pdModel->AnnotObject(annot.GetAnnotHandle());
  for (GivenEntry& entry : gGivenEntries) {
    if (gHost.zil->DictHasKey(dict, entry.key.Get())) continue;
    for (const char* name : entry.properties) props.RemoveEntryByAtom(gHost.core->InternAtom(name));
  }
  if (!gHost.zil->DictHasKey(dict, model_keys::kNM.Get()))
    props.EntryByAtom(property_names::gNameInMemory.Get()) = CAgg(true);
  // A comment without an appearance was never drawn by this program: it is
  // brought back with its own flags and rectangle, not a new one's.
  if (!gHost.zil->DictHasKey(dict, model_keys::kAP.Get())) {
    DoubleRect rect{};
    if (annot.impl().GetRectKey(pdf_names::gRect.Get(), rect))
      props.EntryByAtom(property_names::gRectAsRead.Get()) = CAgg(rect);
    const ZilObj flags = gHost.zil->DictGet(dict, pdf_names::gF.Get());
    if (gHost.zil->ObjectType(flags) == kZilInteger)
      props.EntryByAtom(property_names::gFlagsAsRead.Get()) =
          CAgg(static_cast<std::int32_t>(gHost.zil->IntegerValue(flags)));
  }
}

CPDAnnot* CPDAnnotFactory::RestoreAnnot(PDDoc doc, CAgg& props) {
  CPDAnnot* annot = MakeAnnot(doc, props, AnnotChange::kQuiet, NewPopup::kNone);
  if (annot == nullptr) return nullptr;
  if (props.HasEntryByAtom(property_names::gNameInMemory.Get()))
    CPDAnnotNameIndex::CreateInstance().MoveNameToMemory(annot->GetAnnotHandle());
  RemoveUnwanted(*annot, props);
  annot->UpdateAppearance(false);
  RestoreAsRead(*annot, props);
  return annot;
}

}  // namespace vidadi
