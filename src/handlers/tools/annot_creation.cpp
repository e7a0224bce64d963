#include "handlers/tools/annot_creation.h"

#include <string>

#include "core/agg/agg.h"
#include "core/host/cached_atom.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/prefs/pref_mgr.h"
#include "core/warnings/warning_channel.h"
#include "handlers/tools/new_annot.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "model/props/property_names.h"
#include "model/states/new_comment_author.h"
#include "ui/pageview/page_view_reveal.h"

namespace vidadi {

namespace {

SXAtom AtomEntry(CAgg& props, CachedAtom& key) {
  if (!props.HasEntryByAtom(key.Get())) return kNullAtom;
  CAgg value = props.EntryByAtom(key.Get());
  return value.GetKind() == kAggEmpty ? kNullAtom : value.AsAtom();
}

}  // namespace

CPDAnnot* CreateNewAnnot(VXDoc doc, const NewAnnot& made, AnnotChange change,
                         const CHostText* subject) {
  const PDDoc pd = gHost.verdView->PDDocOfDoc(doc);
  // The user asked for the comment: a refusal is put to them, in words of what they did.
  const auto tell = [&](std::string why) {
    TellUser({"add the comment", DocumentSubject(pd) + ", page " + std::to_string(made.page + 1),
              std::move(why)});
    return nullptr;
  };
  if (gHost.pdModel->CheckDocPermission(pd, kPDPermAnnots, kPDPermCreate, 0) != kPDPermGranted)
    return tell("the document does not allow comments to be added");
  // The factory and the review's author default read a property bag.
  CAgg props = made.ToProps();
  ApplyNewAnnotDefaults(doc, props, subject);
  std::string whyNot;
  CPDAnnot* annot = AnnotFactory()->CreateAnnot(pd, props, change, &whyNot);
  if (annot == nullptr) return tell(whyNot);
  if (annot->GetPageIndex() < 0) return annot;
  const PDAnnot popup = annot->EnsurePopup();
  if (popup != nullptr && gHost.pdModel->AnnotIsValid(popup) &&
      !CVXPrefMgr::Instance().GetValue("sideNotes").AsBool())
    MovePopupIntoView(doc, *annot);
  return annot;
}

void ApplyNewAnnotDefaults(VXDoc doc, CAgg& props, const CHostText* subject) {
  const PDDoc pd = gHost.verdView->PDDocOfDoc(doc);
  CPDAnnotFactory& factory = *AnnotFactory();
  ApplyAuthorOfNewAnnot(pd, props);
  if (props.HasEntryByAtom(property_names::gSubject.Get())) return;
  std::optional<CHostText> text;
  if (subject != nullptr) {
    text = *subject;
  } else {
    CAgg defaults;
    factory.GetDefaultProperties(AtomEntry(props, property_names::gType),
                                 AtomEntry(props, property_names::gIntent), defaults);
    if (defaults.HasEntryByAtom(property_names::gSubject.Get())) {
      props.EntryByAtom(property_names::gSubject.Get()) =
          defaults.EntryByAtom(property_names::gSubject.Get());
      return;
    }
    text = GetTypeDisplayName(props);
  }
  if (text) props.EntryByAtom(property_names::gSubject.Get()) = CAgg(*text);
}

std::optional<CHostText> GetTypeDisplayName(CAgg& props) {
  VerdAnnotHandlerRecord* record =
      gHost.verdView->AnnotHandlerOfType(AtomEntry(props, property_names::gType));
  if (record == nullptr || record->GetInfo == nullptr) return std::nullopt;
  VerdAnnotHandlerInfo* info = record->GetInfo(record);
  if (info == nullptr) return std::nullopt;
  std::optional<CHostText> name;
  if (info->displayName != nullptr) name.emplace(info->displayName, HostTextForm::kAppScript);
  if (record->DeleteInfo != nullptr) record->DeleteInfo(record, info);
  return name;
}

}  // namespace vidadi
