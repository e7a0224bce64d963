/*
 * Turns a new comment's record into an annotation. CreateNewAnnot checks the document's
 * permission, fills in the defaults on a copy of the record, has the factory build the annotation
 * and then sees to its pop-up. ApplyDefaults is the shared step: ApplyNewAnnotDefaults runs it on
 * a bare property bag, taking type and intent from the bag itself. A refusal or a failed creation
 * is reported to the user and gives null.
 */
#include "handlers/tools/annot_creation.h"

#include <string>

#include "core/agg/agg.h"
#include "core/host/cached_atom.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/prefs/pref_mgr.h"
#include "core/warnings/warning_channel.h"
#include "model/new_annot.h"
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

std::optional<CHostText> DisplayNameOfType(SXAtom type) {
  VerdAnnotHandlerRecord* record = gHost.verdView->AnnotHandlerOfType(type);
  if (record == nullptr || record->GetInfo == nullptr) return std::nullopt;
  VerdAnnotHandlerInfo* info = record->GetInfo(record);
  if (info == nullptr) return std::nullopt;
  std::optional<CHostText> name;
  // The text is part of info, so it is read before DeleteInfo releases that.
  if (info->displayName != nullptr) name.emplace(info->displayName, HostTextForm::kAppScript);
  if (record->DeleteInfo != nullptr) record->DeleteInfo(record, info);
  return name;
}

// Settles the subject by the first source that has one: the value already in props, the caller's
// subject, the factory's default for the type and intent, then the handler's display name. With
// none of them the entry stays unset. The author is applied before the early returns, so a preset
// subject does not skip it.
void ApplyDefaults(VXDoc doc, SXAtom type, SXAtom intent, CAgg& props, const CHostText* subject) {
  const PDDoc pd = gHost.verdView->PDDocOfDoc(doc);
  CPDAnnotFactory& factory = *AnnotFactory();
  ApplyAuthorOfNewAnnot(pd, props);
  if (props.HasEntryByAtom(property_names::gSubject.Get())) return;
  std::optional<CHostText> text;
  if (subject != nullptr) {
    text = *subject;
  } else {
    CAgg defaults;
    factory.GetDefaultProperties(type, intent, defaults);
    if (defaults.HasEntryByAtom(property_names::gSubject.Get())) {
      props.EntryByAtom(property_names::gSubject.Get()) =
          defaults.EntryByAtom(property_names::gSubject.Get());
      return;
    }
    text = DisplayNameOfType(type);
  }
  if (text) props.EntryByAtom(property_names::gSubject.Get()) = CAgg(*text);
}

}  // namespace

CPDAnnot* CreateNewAnnot(VXDoc doc, const NewAnnot& made, AnnotChange change,
                         const CHostText* subject) {
  const PDDoc pd = gHost.verdView->PDDocOfDoc(doc);
  // The user asked for the comment: a refusal is put to them, in words of what they did.
  const auto tell = [&](std::string why) {
    // Pages are counted from zero here, so page 0 is reported as page 1.
    TellUser({"add the comment", DocumentSubject(pd) + ", page " + std::to_string(made.page + 1),
              std::move(why)});
    return nullptr;
  };
  if (gHost.pdModel->CheckDocPermission(pd, kPDPermAnnots, kPDPermCreate, 0) != kPDPermGranted)
    return tell("the document does not allow comments to be added");
  NewAnnot record = made;
  ApplyDefaults(doc, made.type, made.intent, record.props, subject);
  std::string whyNot;
  CPDAnnot* annot = AnnotFactory()->CreateAnnot(pd, record, change, &whyNot);
  if (annot == nullptr) return tell(whyNot);
  // An annotation without a page gets no pop-up and is returned as it is.
  if (annot->GetPageIndex() < 0) return annot;
  const PDAnnot popup = annot->EnsurePopup();
  if (popup != nullptr && gHost.pdModel->AnnotIsValid(popup) &&
      !CVXPrefMgr::Instance().GetValue("sideNotes").AsBool())
    MovePopupIntoView(doc, *annot);
  return annot;
}

void ApplyNewAnnotDefaults(VXDoc doc, CAgg& props, const CHostText* subject) {
  ApplyDefaults(doc, AtomEntry(props, property_names::gType),
                AtomEntry(props, property_names::gIntent), props, subject);
}

std::optional<CHostText> GetTypeDisplayName(CAgg& props) {
  return DisplayNameOfType(AtomEntry(props, property_names::gType));
}

}  // namespace vidadi
