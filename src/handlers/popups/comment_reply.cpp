// Replies: a new sticky note in the thread of the selected comment, linked
// to it by name, whose pop-up opens for typing.

#include "agg.h"
#include "agg_containers.h"
#include "annot_creation.h"
#include "cached_atom.h"
#include "host_error.h"
#include "host_tables.h"
#include "host_text.h"
#include "pd_annot.h"
#include "pd_annot_factory.h"
#include "popup_commands.h"
#include "vx_annot_annot_handler.h"

namespace vidadi {

namespace {

constexpr const char* kOldSubjectPlaceholder = "%oldSubj%";

CachedAtom gTypeKey("type");
CachedAtom gPageKey("page");
CachedAtom gPointKey("point");
CachedAtom gNameKey("name");
CachedAtom gSubjectKey("subject");
CachedAtom gInReplyToKey("inReplyTo");
CachedAtom gPopupOpenKey("popupOpen");
CachedAtom gTextSubtype("Text");

/// The name the reply links to; the parent gets one when it has none.
CAgg ReplyLink(CPDAnnot& parent) {
  CHostText name;
  parent.GetTextProperty(gNameKey.Get(), name);
  if (name.IsEmpty()) {
    AnnotFactory()->AssignUniqueName(parent.GetPageIndex(), parent.GetAnnotHandle());
    parent.GetTextProperty(gNameKey.Get(), name);
  }
  if (name.IsEmpty()) RaiseHostError(kErrBadParameter);
  return CAgg(name);
}

/// "Re:"-style subject of a reply, made from the parent's.
CHostText ReplySubject(CPDAnnot& parent) {
  CHostText old;
  parent.GetTextProperty(gSubjectKey.Get(), old);
  CHostText subject(IDS_REPLY_SUBJECT_TEMPLATE);
  subject.ReplacePlaceholder(kOldSubjectPlaceholder, old);
  return subject;
}

}  // namespace

CPDAnnot* ReplyToSelectedAnnot(VXPageView pageView) {
  CPDAnnot* target = NoteCommandTarget(pageView);
  CPDAnnotFactory* factory = AnnotFactory();
  if (target == nullptr || factory == nullptr) return nullptr;
  const VXDoc viewerDoc = gHost.verdView->DocOfPageView(pageView);
  const PDDoc doc = target->GetDocument();
  FixedRect rect{};
  gHost.pdModel->GetAnnotRect(target->GetAnnotHandle(), &rect);
  CAgg props;
  props.AsAtomDict();
  props.EntryByAtom(gTypeKey.Get()) = CAgg(gTextSubtype.Get());
  props.EntryByAtom(gPageKey.Get()) = CAgg(target->GetPageIndex());
  // A note is placed by its top left corner.
  props.EntryByAtom(gPointKey.Get()) = CAgg(FixedPoint{rect.left, rect.top});
  props.EntryByAtom(gInReplyToKey.Get()) = ReplyLink(*target);
  props.EntryByAtom(gPopupOpenKey.Get()) = CAgg(false);
  const CHostText subject = ReplySubject(*target);

  CPDAnnot* reply = nullptr;
  factory->BeginBatch(doc);
  const std::int32_t error =
      CatchHostError([&] { reply = CreateAnnotFromProps(viewerDoc, props, true, true, &subject); });
  factory->EndBatch(doc, nullptr, nullptr, false);
  Reraise(error);
  if (reply == nullptr) return nullptr;

  // The thread shows in the note of the comment replied to.
  target->SetProperty(gPopupOpenKey.Get(), CAgg(true), false, false);
  reply->EnsurePopup();
  ScopedPDPage page = reply->AcquirePage();
  gHost.verdViewUI->EditPopupOnPage(reply->GetAnnotHandle(), page.get());
  return reply;
}

bool CanReplyToSelectedAnnot(VXPageView pageView) {
  CPDAnnot* target = NoteCommandTarget(pageView);
  if (target == nullptr) return false;
  auto* handler =
      dynamic_cast<CVXAnnotAnnotHandler*>(CVXAnnotHandler::FromAnnot(target->GetAnnotHandle()));
  return handler != nullptr && handler->CanEditVidadi(target->GetDocument()) && handler->CanReply();
}

}  // namespace vidadi
