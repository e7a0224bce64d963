/*
 * Shows the shared author, subject, date and description of the selection, and writes an edited
 * text back under its key. Refresh gathers its values with one request and spreads them over the
 * items, while ItemChanged sends a user's edit through WriteText, which compares before it writes.
 * Refresh returns at once until CreateItems has marked the items ready.
 */
#include "dialogs/prop_panel_general.h"

#include "core/dates/date_text.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/text/host_text.h"
#include "dialogs/prop_panel_keys.h"
#include "ui/toolkit/zdm_item_text.h"

namespace vidadi {

namespace {

using namespace panel_keys;

constexpr std::int32_t kGeneralLayout = 10013;
constexpr std::int32_t kAuthorCode = VerdFourCC("auth");
constexpr std::int32_t kDateLabelCode = VerdFourCC("dtlb");
constexpr std::int32_t kDateCode = VerdFourCC("date");
constexpr std::int32_t kDescriptionCode = VerdFourCC("dscr");
constexpr std::int32_t kDescriptionLabelCode = VerdFourCC("dscl");
constexpr std::int32_t kSubjectCode = VerdFourCC("subj");

CachedAtom& gAttachment = pdf_names::gFileAttachment;

/// Puts a text value into an item; comments that differ show an empty field
/// rather than one comment's text as if it were every one's.
void ShowText(const IZDMItem& item, CAgg& value) {
  if (value.GetKind() == kAggEmpty) {
    item.SetText(u"");
    return;
  }
  SetItemTextFromHostText(item, value.AsHostText().get());
}

}  // namespace

CZDMGenericPropsPanel::CZDMGenericPropsPanel()
    : CZDMVidadiPropsPanel(kGeneralLayout, IDS_GENERICPROPSPANEL_TITLE,
                           gHost.core->InternAtom("PPanelGeneral")) {}

// Names the same five keys that Refresh asks for, so a key added to one list belongs in the other
// too.
void CZDMGenericPropsPanel::CollectProperties(std::vector<SXAtom>& keys) {
  for (CachedAtom* key : {&gAuthor, &gContents, &gModDate, &gSubject, &gType})
    keys.push_back(key->Get());
}

void CZDMGenericPropsPanel::CollectSubtypes(std::vector<SXAtom>& subtypes) {
  CollectHandledSubtypes(subtypes);
}

void CZDMGenericPropsPanel::CreateItems() { SetItemsReady(); }

void CZDMGenericPropsPanel::Refresh() {
  if (!itemsReady()) return;
  CAgg props;
  props.AsAtomDict();
  // Touching an entry creates it empty; the entries present tell GetSelectionProperties which
  // values to fill in.
  for (CachedAtom* key : {&gAuthor, &gContents, &gModDate, &gSubject, &gType})
    props.EntryByAtom(key->Get());
  GetSelectionProperties(props);
  // A key the request did not bring back reads as an empty value, so the code below needs just the
  // kAggEmpty test for both cases.
  auto value = [&](CachedAtom& key) -> CAgg {
    return props.HasEntryByAtom(key.Get()) ? props.EntryByAtom(key.Get()) : CAgg{};
  };

  const IZDMItem author = GetItem(kAuthorCode);
  CAgg authorValue = value(gAuthor);
  ShowText(author, authorValue);
  // The author has its own permission, authorEditable(), while subject and description follow
  // editable().
  author.SetEnabled(authorEditable());

  CAgg date = value(gModDate);
  const IZDMItem dateItem = GetItem(kDateCode);
  // The date is for display: ItemChanged has no branch for it. Without a shared date the field is
  // blanked and its label hidden.
  if (date.GetKind() != kAggEmpty) {
    CHostText shown;
    FormatDateTimeToHostText(date.AsDateTime(), DateStyle::kViewerLocal, shown.get());
    SetItemTextFromHostText(dateItem, shown.get());
  } else {
    dateItem.SetText(u"");
  }
  GetItem(kDateLabelCode).SetVisible(date.GetKind() != kAggEmpty);

  CAgg type = value(gType);
  // Comments of differing types give an empty type, which hides the description just as a type
  // other than these two does.
  const bool described = type.GetKind() != kAggEmpty && (type.AsAtom() == gAttachment.Get() ||
                                                         type.AsAtom() == pdf_names::gSound.Get());
  const IZDMItem description = GetItem(kDescriptionCode);
  if (described) {
    CAgg contents = value(gContents);
    if (contents.GetKind() != kAggEmpty) {
      ShowText(description, contents);
    } else {
      description.SetText(u"");
    }
  } else {
    description.SetText(u"");
  }
  description.SetEnabled(described && editable());
  description.SetVisible(described);
  GetItem(kDescriptionLabelCode).SetVisible(described);

  const IZDMItem subject = GetItem(kSubjectCode);
  CAgg subjectValue = value(gSubject);
  ShowText(subject, subjectValue);
  subject.SetEnabled(editable());
}

// Writes the item's text unless it equals the shared value. A missing value counts as empty text:
// with differing subjects the field is blank, so leaving it blank writes nothing and keeps each
// comment's own subject, while typing "x" writes "x". Clearing a shared "x" does write the empty
// text.
void CZDMGenericPropsPanel::WriteText(IZDMItem item, SXAtom key) {
  CAgg current = ReadKey(key);
  CHostText typed = NewHostTextFromItemText(item);
  const bool currentEmpty = current.GetKind() == kAggEmpty || current.AsHostText().IsEmpty();
  const bool same = currentEmpty ? typed.IsEmpty() : current.AsHostText().Compare(typed) == 0;
  if (!same) WriteKey(key, CAgg(typed));
}

void CZDMGenericPropsPanel::ItemChanged(IZDMItem item, ZDMNotifier notifier, std::int32_t code) {
  if (!IsUserChange(notifier)) return;
  if (code == kDescriptionCode) {
    WriteText(item, gContents.Get());
  } else if (code == kSubjectCode) {
    WriteText(item, gSubject.Get());
  } else if (code == kAuthorCode) {
    WriteText(item, gAuthor.Get());
  }
}

}  // namespace vidadi
