// The first properties of an annotation the viewer has just made for one of
// our handlers: its author, flags, the tool defaults, the creation date and,
// for a reply the viewer has already threaded, a subject after its parent's.

#include <optional>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/dates/local_time.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/text/host_text.h"
#include "core/warnings/warning_channel.h"
#include "handlers/tools/annot_creation.h"
#include "handlers/viewer/annot/vx_annot_annot_handler.h"
#include "model/names/derived_annot_name.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "model/props/property_names.h"

namespace vidadi {

namespace {

// PDF annotation flags.
constexpr std::uint32_t kFlagPrint = 0x04;
constexpr std::uint32_t kFlagNoZoom = 0x08;
constexpr std::uint32_t kFlagNoRotate = 0x10;
constexpr std::uint32_t kIconFlags = kFlagPrint | kFlagNoZoom | kFlagNoRotate;
constexpr std::int32_t kLoginNameField = 0;
constexpr std::int32_t kFullNameField = 1;
constexpr const char* kOldSubjectPlaceholder = "%oldSubj%";

/// Icons keep their size and stand upright at every zoom and turn.
std::uint32_t NewAnnotFlags(SXAtom subtype, std::uint32_t flags) {
  if (subtype == pdf_names::gText.Get() || subtype == pdf_names::gFileAttachment.Get() ||
      subtype == pdf_names::gSound.Get())
    return flags | kIconFlags;
  return flags | kFlagPrint;
}

/// The host's name for the user; empty when it keeps none.
CHostText IdentityName() {
  CHostText name;
  name.EnsureText();
  // The author falls back to the login name, else stays empty.
  WarnOfHostError("read the user's full name for a new comment", "",
                  [&] { gHost.verdView->GetIdentityField(kFullNameField, name.get()); });
  if (name.IsEmpty())
    WarnOfHostError("read the user's login name for a new comment", "",
                    [&] { gHost.verdView->GetIdentityField(kLoginNameField, name.get()); });
  return name;
}

/// A name no other comment has.
CHostText NewCommentName() {
  VerdUniqueId id{};
  char text[kUniqueIdTextSize];
  gHost.support->NewUniqueId(&id);
  gHost.support->UniqueIdToText(&id, text, sizeof(text));
  return CHostText(text, HostTextForm::kPDFText);
}

/// "Re:"-style subject after the parent's, when the viewer names one.
std::optional<CHostText> ReplySubjectFor(PDAnnot annot) {
  const PDAnnot parent = gHost.coreTool->GetReplyParent(annot);
  if (parent == nullptr || !gHost.pdModel->AnnotIsValid(parent)) return std::nullopt;
  CPDAnnot* model = AnnotFactory()->FindOrCreateAnnot(kNoPageHint, parent);
  if (model == nullptr) return std::nullopt;
  CHostText old;
  model->GetTextProperty(property_names::gSubject.Get(), old);
  CHostText subject(IDS_REPLY_SUBJECT_TEMPLATE);
  subject.ReplacePlaceholder(kOldSubjectPlaceholder, old);
  return subject;
}

}  // namespace

bool CVXAnnotAnnotHandler::InitNewAnnot(PDAnnot handle, VXPageView pageView) {
  CPDAnnotFactory* factory = AnnotFactory();
  if (factory == nullptr || handle == nullptr) return false;
  // The page view need not show the annotation's page: the factory finds it.
  (void)pageView;
  CPDAnnot* annot = factory->FindOrCreateAnnot(kNoPageHint, handle);
  if (annot == nullptr) return false;

  const SXAtom subtype = annot->GetSubtype();
  CAgg props;
  factory->GetDefaultProperties(subtype, annot->GetIntent(), props);
  props.AsAtomDict();
  props.EntryByAtom(property_names::gType.Get()) = CAgg(subtype);
  FixedRect rect{};
  gHost.pdModel->GetAnnotRect(handle, &rect);
  props.EntryByAtom(property_names::gRect.Get()) = CAgg(rect);
  DateTimeRec now{};
  DateTimeFromSeconds(now, 0);
  props.EntryByAtom(property_names::gCreationDate.Get()) = CAgg(now);
  if (std::optional<CHostText> subject = ReplySubjectFor(handle))
    props.EntryByAtom(property_names::gSubject.Get()) = CAgg(*subject);
  const VXDoc doc = gHost.verdView->DocOfPDDoc(annot->GetDocument());
  if (doc != nullptr) ApplyNewAnnotDefaults(doc, props, nullptr);
  // The identity's name unless the defaults name the author (a review's own
  // name): written with the rest, in one change, so that no change of the
  // new comment ever carries an author that is not the user's in a review.
  if (!props.HasEntryByAtom(property_names::gAuthor.Get()))
    props.EntryByAtom(property_names::gAuthor.Get()) = CAgg(IdentityName());
  // One the viewer made on its own (a reply) has only the name derived for
  // an unnamed comment of another program's file: it gets a unique one, as
  // a comment made by a tool does.
  CHostText name;
  annot->GetTextProperty(property_names::gName.Get(), name);
  std::size_t length = 0;
  const char* bytes = name.GetBytes(&length, HostTextForm::kPDFText);
  if (bytes == nullptr || IsDerivedAnnotName(std::string_view(bytes, length)))
    props.EntryByAtom(property_names::gName.Get()) = CAgg(NewCommentName());

  annot->SetProperties(props, AnnotChange::kRecordAndStamp);
  // The flags after the author: a change of a comment without one reads in
  // a review as a change of someone else's comment.
  const std::uint32_t flags = gHost.pdModel->AnnotFlags(handle);
  if (const std::uint32_t wanted = NewAnnotFlags(subtype, flags); wanted != flags)
    gHost.pdModel->SetAnnotFlags(handle, wanted);
  annot->EnsurePopup();
  annot->UpdateAppearance(true);
  return true;
}

}  // namespace vidadi
