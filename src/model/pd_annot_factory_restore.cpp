// Bringing an annotation back as it was, for undo and redo: what another
// program left out stays out.
#include <initializer_list>

#include "core/agg/agg_containers.h"
#include "core/host/cached_atom.h"
#include "core/host/host_tables.h"
#include "model/impl/pd_annot_impl.h"
#include "model/model_keys.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "model/pd_annot_name_index.h"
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

/// Marks a state whose name was held in memory only: restoring it names the
/// comment the same, so that its replies and the undo list find it, but
/// writes no "NM".

}  // namespace

void CPDAnnotFactory::OmitAbsentEntries(CPDAnnot& annot, CAgg& props) {
  const ZilObj dict = gHost.pdModel->AnnotObject(annot.GetAnnotHandle());
  for (GivenEntry& entry : gGivenEntries) {
    if (gHost.zil->DictHasKey(dict, entry.key.Get())) continue;
    for (const char* name : entry.properties) props.RemoveEntryByAtom(gHost.core->InternAtom(name));
  }
  if (!gHost.zil->DictHasKey(dict, model_keys::kNM.Get()))
    props.EntryByAtom(property_names::gNameInMemory.Get()) = CAgg(true);
}

CPDAnnot* CPDAnnotFactory::RestoreAnnot(PDDoc doc, CAgg& props) {
  CPDAnnot* annot = MakeAnnot(doc, props, AnnotChange::kQuiet, NewPopup::kNone);
  if (annot == nullptr) return nullptr;
  if (props.HasEntryByAtom(property_names::gNameInMemory.Get()))
    CPDAnnotNameIndex::CreateInstance().MoveNameToMemory(annot->GetAnnotHandle());
  RemoveUnwanted(*annot, props);
  annot->UpdateAppearance(false);
  return annot;
}

}  // namespace vidadi
