// Hovering over a comment: while a tool that works on comments is active,
// the host shows the comment's tooltip (a title line above its text), and
// a comment with a rollover look is drawn again as the pointer comes and
// goes. Its texts for assistive technology are here too.
#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/host/cached_atom.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/prefs/owned_cabinet.h"
#include "core/prefs/pref_mgr.h"
#include "core/warnings/warning_channel.h"
#include "handlers/context/annot_descriptions.h"
#include "handlers/viewer/annot/vx_annot_annot_handler.h"
#include "handlers/viewer/vx_mgr.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "model/props/property_names.h"
#include "verd_pref_ids.h"

namespace vidadi {

namespace {

constexpr const char* kEmptyTooltipPref = "emptyContentToolTip";
constexpr const char* kRuleKey = "hr";
constexpr std::int32_t kCommentTooltip = 1;

// The viewer's own tools under which comments tell about themselves.
CachedAtom gHoverTools[] = {
    CachedAtom("Hand"),        CachedAtom("Select"),          CachedAtom("TextEdits"),
    CachedAtom("MeasureLine"), CachedAtom("MeasurePolyline"), CachedAtom("MeasurePolygon")};

/// The viewer's own tools (Hand, Select) have no record.
bool HoverToolActive() {
  VerdToolRecord* tool = gHost.verdView->GetActiveTool();
  if (tool == nullptr) return true;
  if (CVXMgr::Instance()->FindTool(tool) != nullptr) return true;
  const SXAtom type = gHost.verdView->ToolType(tool);
  for (CachedAtom& name : gHoverTools)
    if (type == name.Get()) return true;
  return false;
}

bool TooltipsHidden() {
  return CVXPrefMgr::Instance().GetHostPrefById(kVerdPrefHideCommentToolTips).AsBool();
}

void ShowTooltip(CPDAnnot& annot, VXPageView pageView) {
  CAgg title;
  BuildTooltipTitle(annot, title);
  CAgg body;
  annot.GetProperty(property_names::gRichContents.Get(), body);
  const bool empty = body.GetKind() != kAggArray || body.AsArray().empty();
  if (empty && CVXPrefMgr::Instance().GetValue(kEmptyTooltipPref).AsBool()) {
    CAgg span;
    span.AsAtomDict();
    span.EntryByAtom(property_names::gText.Get()) =
        CAgg(CHostText(IDS_ANNOT_NO_NOTE_CONTENTS_TOOLTIP));
    body.AsArray().PushBack(std::move(span));
  }
  const bool hasBody = body.GetKind() == kAggArray && !body.AsArray().empty();
  const OwnedCabinet bodyCabinet(hasBody ? body.ToCabinet() : nullptr);
  const OwnedCabinet titleCabinet(title.ToCabinet());
  if (hasBody) gHost.verdViewUI->RichTextForDisplay(bodyCabinet.get());
  gHost.verdViewUI->RichTextForDisplay(titleCabinet.get());
  if (hasBody) gHost.sxExtra->CabinetPutBool(titleCabinet.get(), kRuleKey, true);
  gHost.verdViewUI->ShowAnnotTooltip(pageView, titleCabinet.get(), bodyCabinet.get(),
                                     kCommentTooltip);
}

void ResetLater(void* pageView) {
  // Idle work must not raise; the view resets at its next change.
  Guarded(0, WarnOnError("redraw the page after a hover", ""), [&] {
    gHost.verdViewUI->PageViewReset(static_cast<VXPageView>(pageView));
    return 0;
  });
}

}  // namespace

void CVXAnnotAnnotHandler::MouseEnter(PDAnnot annot, VXPageView pageView) {
  if (!HoverToolActive()) return;
  CPDAnnotFactory* factory = AnnotFactory();
  CPDAnnot* found = factory != nullptr ? factory->FindOrCreateAnnot(kFindOnly, annot) : nullptr;
  if (found != nullptr && ShowsHoverInfo() && !gHost.verdViewUI->IsAnnotPopupOpen(annot) &&
      !TooltipsHidden())
    ShowTooltip(*found, pageView);
  if (HasRollover(pageView, annot)) InvalidateAnnotView(*this, pageView, annot);
}

void CVXAnnotAnnotHandler::MouseLeave(PDAnnot annot, VXPageView pageView) {
  if (HasRollover(pageView, annot)) InvalidateAnnotView(*this, pageView, annot);
  if (HoverToolActive())
    gHost.verdViewUI->PostDeferredCall(&ResetLater, static_cast<void*>(pageView));
}

bool CVXAnnotAnnotHandler::AccessibleDetail(CPDAnnot& annot, CHostText& text) {
  return AppendVidadIummaryText(annot, text);
}

}  // namespace vidadi
