// Storing a freshly built appearance.
#include "core/host/cached_atom.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/objects/zil_entries.h"
#include "model/impl/pd_annot_impl.h"

namespace vidadi {
namespace {

// References, not copies, so these names share the cached atoms of pdf_names.
CachedAtom& gAppearanceKey = pdf_names::gAP;
CachedAtom& gNormalKey = pdf_names::gN;
CachedAtom& gRolloverKey = pdf_names::gR;
CachedAtom& gDownKey = pdf_names::gD;

}  // namespace

void CPDAnnotImpl::StoreNormalAppearance(ZilObj form) {
  const PDAnnot annot = GetAnnotHandle();
  const SXAtom apKey = gAppearanceKey.Get();
  // Sent before the dictionary is touched; the matching did-change follows the last edit.
  gHost.pdModel->NotifyAnnotWillChange(annot, apKey);
  const ZilObj ap = GetZilDictEntry(GetObject(), apKey, false);
  gHost.zil->DictPut(ap, gNormalKey.Get(), form);
  for (const SXAtom unused : {gRolloverKey.Get(), gDownKey.Get()})
    if (gHost.zil->DictHasKey(ap, unused)) gHost.zil->DictRemove(ap, unused);
  LetGoOfDirect(ap);
  gHost.pdModel->NotifyAnnotDidChange(annot, apKey, 0);
  // Comes last, so a host error raised in an earlier step leaves the annotation dirty and a later
  // BuildAppearance still rebuilds it.
  ClearAppearanceDirty();
}

}  // namespace vidadi
