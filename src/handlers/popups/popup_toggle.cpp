#include "handlers/popups/popup_toggle.h"

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/geometry/doc_flags_saver.h"
#include "core/host/cached_atom.h"
#include "core/host/host_error.h"
#include "core/host/host_names.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/prefs/pref_mgr.h"
#include "model/impl/pd_annot_impl.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "model/props/property_names.h"
#include "ui/pageview/page_view_reveal.h"

namespace vidadi {

namespace {

// Showing or hiding a note is no change of the document.
constexpr std::uint32_t kKeepChangedFlag = 0x1;

CachedAtom& gCommentsPanel = host_names::gAnnotManager;

}  // namespace

CPDAnnot* ModelAnnotOf(PDAnnot annot) {
  CPDAnnotFactory* factory = AnnotFactory();
  if (factory == nullptr || annot == nullptr || !gHost.pdModel->AnnotIsValid(annot)) return nullptr;
  return factory->FindOrCreateAnnot(kNoPageHint, annot);
}

bool PopupsOpenIffSelected() {
  if (!CVXPrefMgr::HasInstance()) return true;
  const CAgg& value =
      CVXPrefMgr::Instance().ReadHostPref("VXGeneral", "PopupsOpenIffSelected", kHostPrefBool);
  return value.GetKind() != kAggBool || const_cast<CAgg&>(value).AsBool();
}

bool PopupsHiddenByCommentsPanel(VXDoc doc) {
  if (doc == nullptr || !gHost.verdViewUI->IsPanelShown(doc, gCommentsPanel.Get())) return false;
  if (!CVXPrefMgr::HasInstance()) return true;
  const CAgg& value =
      CVXPrefMgr::Instance().ReadHostPref("VXGeneral", "HidePopupIfShowSummary", kHostPrefBool);
  return value.GetKind() != kAggBool || const_cast<CAgg&>(value).AsBool();
}

bool ToggleAnnotPopup(VXPageView pageView, PDAnnot handle) {
  CPDAnnot* annot = ModelAnnotOf(handle);
  if (annot == nullptr) return false;
  const StDocFlagsSaver keep(annot->GetDocument(), kKeepChangedFlag);
  const VXDoc doc = pageView != nullptr ? gHost.verdView->DocOfPageView(pageView) : nullptr;
  if (PopupsHiddenByCommentsPanel(doc)) {
    // The panel shows the text: the note is shown by selecting the comment.
    // A note left open (a new one) shows unselected too: closing it clears
    // its open flag as well as the selection.
    const bool shown = gHost.verdViewUI->IsPopupShown(annot->EnsurePopup());
    if (shown) {
      annot->SetProperty(property_names::gPopupOpen.Get(), CAgg(false), AnnotChange::kQuiet);
      gHost.verdView->ClearAnnotSelection(doc);
    } else {
      RevealAnnotInPageView(pageView, *annot, true);
    }
    return !shown;
  }
  CAgg current;
  annot->GetProperty(property_names::gPopupOpen.Get(), current);
  const bool open = !(current.GetKind() == kAggBool && current.AsBool());
  annot->SetProperty(property_names::gPopupOpen.Get(), CAgg(open), AnnotChange::kQuiet);
  if (!open && PopupsOpenIffSelected() && pageView != nullptr)
    gHost.verdView->ClearAnnotSelection(gHost.verdView->DocOfPageView(pageView));
  return open;
}

bool HasPopup(CPDAnnot& annot) {
  // Asked by the note commands' enable procedures at every menu update: a pop-up that cannot be
  // read counts as none, not a warning each time.
  return Guarded(false, [&] {
    const ZilTable& zil = *gHost.zil.table;
    const ZilObj dict = gHost.pdModel->AnnotObject(annot.GetAnnotHandle());
    if (zil.DictHasKey(dict, pdf_names::gPopup.Get())) {
      const PDAnnot popup = annot.impl().GetPopup(false);
      return popup != nullptr && gHost.pdModel->AnnotIsValid(popup);
    }
    // The model makes the pop-up of such a comment the first time it is
    // opened; until then it only could.
    return zil.IsIndirect(dict) && annot.GetSubtype() != pdf_names::gPopup.Get();
  });
}

}  // namespace vidadi
