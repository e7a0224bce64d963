/*
 * Rebuilds a two-level list from the comment at the front of the selection: a heading for each
 * listed state model and, under it, a line for each change in that model's history. CreateItems
 * has to run before Refresh, because it binds the list and raises the ready flag that Refresh
 * tests. The lines come from localized templates whose placeholders are filled with the user,
 * state and date of a change. Nothing is written back to the comment.
 */
#include "dialogs/prop_panel_audit.h"

#include <algorithm>

#include "core/dates/date_text.h"
#include "core/host/host_tables.h"
#include "core/icons/state_icons.h"
#include "core/objects/pdf_names.h"
#include "core/review/comment_access.h"
#include "core/review/state_model.h"
#include "core/text/host_text.h"
#include "model/pd_annot.h"
#include "model/props/property_names.h"
#include "model/states/state_replies.h"
#include "ui/toolkit/qit_item.h"
#include "ui/toolkit/zdm_item_text.h"

namespace vidadi {

namespace {

constexpr std::int32_t kAuditLayout = 10010;
constexpr std::int32_t kListCode = VerdFourCC("audt");
constexpr std::int32_t kHelpCode = VerdFourCC("hlpt");
constexpr std::int32_t kHelpIconCode = VerdFourCC("hlpi");

std::u16string Units(const CHostText& text) {
  const char16_t* units = gHost.sxExtra->TextUnicode(text.get());
  return units == nullptr ? std::u16string{} : std::u16string(units);
}

// Replaces the first occurrence only. A text without the placeholder stays as it is, so a
// translation may leave one out.
void Replace(std::u16string& text, std::u16string_view placeholder, const std::u16string& value) {
  if (const std::size_t at = text.find(placeholder); at != std::u16string::npos)
    text.replace(at, placeholder.size(), value);
}

// A missing key and an empty value both give an empty text. The presence test comes first because
// EntryByAtom can add the entry it is asked for.
std::u16string TextOf(CAgg& entry, SXAtom key) {
  if (!entry.HasEntryByAtom(key)) return {};
  CAgg value = entry.EntryByAtom(key);
  if (value.GetKind() == kAggEmpty) return {};
  return Units(value.AsHostText());
}

}  // namespace

CZDMAuditPropsPanel::CZDMAuditPropsPanel(bool showAll)
    : CZDMVidadiPropsPanel(kAuditLayout, IDS_AUDITPROPSPANEL_TITLE,
                           gHost.core->InternAtom("PPanelAudit")),
      showAll_(showAll) {}

void CZDMAuditPropsPanel::CollectProperties(std::vector<SXAtom>& keys) {
  keys.push_back(property_names::gState.Get());
  keys.push_back(property_names::gStateModel.Get());
}

void CZDMAuditPropsPanel::CollectSubtypes(std::vector<SXAtom>& subtypes) {
  CollectHandledSubtypes(subtypes);
}

void CZDMAuditPropsPanel::CreateItems() {
  list_ = GetItem(kListCode);
  GetItem(kHelpCode).SetText(LocalizedText(IDS_AUDITPROPSPANEL_HELPTIP));
  CQITIconItem help;
  help.Setup(GetItem(kHelpIconCode), GetCachedIcon("C_Info_Xl_N.png"), false);
  SetItemsReady();
}

void CZDMAuditPropsPanel::Refresh() {
  if (!itemsReady()) return;
  // Clearing comes before the early return, so an empty selection leaves a blank list and not the
  // previous comment's history.
  ClearZDMListItem(list_);
  CVXCommentAccess* collab = CVXCommentAccess::Get();
  if (selection().empty() || collab == nullptr) return;
  CPDAnnot& annot = *selection().front();
  const PDDoc document = annot.GetDocument();
  for (auto& [atom, model] : collab->StateModels()) {
    // The basic model is listed when the document shows its trail, even if the model is hidden.
    const bool listed =
        (atom == pdf_names::gBasic.Get() && collab->ShowsBasicAuditTrail(document)) || showAll_ ||
        !model.hidden();
    // Exclusion wins over the other conditions, showAll_ included.
    if (!listed || std::find(excluded_.begin(), excluded_.end(), atom) != excluded_.end()) continue;
    std::u16string heading = LocalizedText(IDS_ACTION_AUDIT_ENTRY);
    Replace(heading, u"{action}", Units(model.uiName()));
    // The heading is added before the history is read, so a model without changes still shows its
    // heading.
    const IZDMEntry parent = AddZDMListEntry(list_, heading, false);
    for (CAgg& change : GetVidadItateHistory(model, annot.GetAnnotHandle())) {
      std::u16string line = LocalizedText(IDS_ACTION_AUDIT_CHANGE);
      Replace(line, u"{user}", TextOf(change, property_names::gAuthor.Get()));
      SXAtom state = kNullAtom;
      if (change.HasEntryByAtom(property_names::gState.Get()))
        state = change.EntryByAtom(property_names::gState.Get()).AsAtom();
      Replace(line, u"{state}", Units(model.GetCAggStringAt(state)));
      std::u16string when;
      if (change.HasEntryByAtom(property_names::gModDate.Get()) &&
          change.EntryByAtom(property_names::gModDate.Get()).GetKind() != kAggEmpty) {
        CHostText date;
        FormatDateTimeToHostText(change.EntryByAtom(property_names::gModDate.Get()).AsDateTime(),
                                 DateStyle::kViewerLocal, date.get());
        when = Units(date);
      }
      // A change without a date puts an empty text here; otherwise the raw placeholder would show.
      Replace(line, u"{datetime}", when);
      parent.InsertChild(-1).SetText(line);
    }
    parent.SetExpanded(true);
  }
}

}  // namespace vidadi
