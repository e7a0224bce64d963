#include "review/fdf/reviewer_filters.h"

#include <cstdio>
#include <random>

#include "core/host/cached_atom.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/text/host_text.h"
#include "core/warnings/warning_channel.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "model/props/property_names.h"
#include "review/collab/collab_mgr.h"
#include "review/fdf/fdf_comment_record.h"
#include "review/workflow/utf8_texts.h"

namespace vidadi {

namespace {

bool gOwnCommentsOnly = false;
CachedAtom& kAuthorKey = pdf_names::gT;

bool IsReviewUser(PDDoc doc, const CHostText& author) {
  const CVXCollabMgr* collab = CVXCollabMgr::Get();
  return collab != nullptr && collab->GetUserName(doc).Compare(author) == 0;
}

SXAtom Atom(const char* name) { return gHost.core->InternAtom(name); }

std::string StringBytes(ZilObj object) {
  if (gHost.zil->ObjectType(object) != kZilString) return {};
  std::size_t length = 0;
  char* bytes = gHost.zil->CopyStringBytes(object, &length);
  std::string out = bytes == nullptr ? std::string() : std::string(bytes, length);
  if (bytes != nullptr) gHost.support->Free(bytes);
  return out;
}

/// A name for the page no annotation has: the old one with a random tail.
std::string FreshName(PDDoc doc, std::int32_t page, const std::string& old) {
  std::random_device random;
  for (;;) {
    char tail[24];
    std::snprintf(tail, sizeof tail, "-%08x", static_cast<unsigned>(random()));
    const std::string name = old + tail;
    if (gHost.pdModel->FindAnnotByName(doc, page, name.data(), name.size()) == nullptr) return name;
  }
}

/// Whether two dictionaries say the same comment in the same place: what an
/// undated comment has to go by, since no date tells a copy from a change.
bool SaysTheSame(ZilObj incoming, ZilObj held) {
  for (CachedAtom* key :
       {&pdf_names::gSubtype, &pdf_names::gRect, &pdf_names::gContents, &pdf_names::gCreationDate,
        &pdf_names::gQuadPoints, &pdf_names::gInkList, &pdf_names::gVertices, &pdf_names::gL}) {
    if (!gHost.zil->ObjectsEqual(gHost.zil->DictGet(incoming, key->Get()),
                                 gHost.zil->DictGet(held, key->Get())))
      return false;
  }
  return true;
}

/// Whether the incoming comment is the held one by the same author, not
/// changed after it (neither dated: saying the same).
bool IsSameOrEarlierCopy(const CommentRecord& incoming, ZilObj incomingDict,
                         const CommentRecord& held, ZilObj heldDict) {
  if (incoming.author != held.author) return false;
  if (!incoming.modified && !held.modified) return SaysTheSame(incomingDict, heldDict);
  return incoming.modified && held.modified && ModDateDifference(incoming, held) <= 0;
}

}  // namespace

std::string ReviewerOfFDF(ZilDoc fdf) {
  const ZilObj dict = gHost.zil->DictGet(gHost.zil->DocRoot(fdf), Atom("FDF"));
  const ZilObj annots = gHost.zil->DictGet(dict, Atom("Annots"));
  if (gHost.zil->ObjectType(annots) != kZilArray) return {};
  std::string reviewer;
  bool first = true;
  for (std::int32_t i = 0, n = gHost.zil->ElementCount(annots); i < n; ++i) {
    const ZilObj annot = gHost.zil->ArrayGet(annots, i);
    const ZilObj subtype = gHost.zil->DictGet(annot, Atom("Subtype"));
    if (gHost.zil->ObjectType(subtype) == kZilName &&
        gHost.zil->NameValue(subtype) == Atom("Popup"))
      continue;  // a pop-up goes with its comment
    const std::string author = StringBytes(gHost.zil->DictGet(annot, kAuthorKey.Get()));
    if (first) reviewer = author;
    if (author != reviewer) return {};
    first = false;
  }
  return reviewer;
}

bool ReturnedCommentFilter(PDDoc doc, ZilObj incoming, void* clientData) {
  const auto* file = static_cast<const ReturnedComments*>(clientData);
  bool comesIn = true;
  // A filter answers: a comment that cannot be looked at comes in as it is,
  // and the host's own checks still apply.
  Guarded(false, WarnOnError("merge a reviewer's comments", "a returned comments file"), [&] {
    // The name as the file spells it: the document's names are looked up so.
    // Most comments of a returned file are new: the whole record is read
    // only for one that meets a namesake.
    const std::string name = StringBytes(gHost.zil->DictGet(incoming, pdf_names::gNM.Get()));
    if (name.empty()) return true;
    const ZilObj pageEntry = gHost.zil->DictGet(incoming, pdf_names::gPage.Get());
    if (gHost.zil->ObjectType(pageEntry) != kZilInteger) return true;
    const auto page = static_cast<std::int32_t>(gHost.zil->IntegerValue(pageEntry));
    const PDAnnot existing = gHost.pdModel->FindAnnotByName(doc, page, name.data(), name.size());
    if (existing == nullptr) return true;
    const CommentRecord came = RecordOfCommentDictionary(incoming);
    const ZilObj heldDict = gHost.pdModel->AnnotObject(existing);
    const CommentRecord held = RecordOfCommentDictionary(heldDict);
    const bool ownEarlier =
        file != nullptr && !file->reviewer.empty() &&
        StringBytes(gHost.zil->DictGet(heldDict, kAuthorKey.Get())) == file->reviewer &&
        held.author != file->initiator;
    if (ownEarlier) return true;
    // The comment on the page as it stands or stood, such as one's own
    // export carries it: it changes nothing, and a copy beside it would
    // only double it.
    if (IsSameOrEarlierCopy(came, incoming, held, heldDict)) {
      comesIn = false;
      return true;
    }
    const std::string fresh = FreshName(doc, page, name);
    gHost.zil->DictPut(
        incoming, pdf_names::gNM.Get(),
        gHost.zil->NewString(gHost.zil->DocOfObject(incoming), false, fresh.data(), fresh.size()));
    Warn({"merge a reviewer's comments",
          "comment \"" + came.name() + "\" on page " + std::to_string(page + 1),
          "it names " +
              (held.author.empty() ? std::string("a comment") : held.author + "'s comment") +
              ", so it comes in as a new comment of its own, \"" + fresh + "\""});
    return true;
  });
  return comesIn;
}

StOwnCommentsOnly::StOwnCommentsOnly(bool on) : before_(gOwnCommentsOnly) { gOwnCommentsOnly = on; }
StOwnCommentsOnly::~StOwnCommentsOnly() { gOwnCommentsOnly = before_; }

bool ReviewerCommentFilter(PDDoc doc, ZilObj incoming, void* /*clientData*/) {
  if (!gOwnCommentsOnly) return true;
  // A filter answers: an incoming comment whose author cannot be read is left out, and said.
  return Guarded(false, WarnOnError("import the reviewer's comments", "a comment of the file"),
                 [&] {
                   const ZilObj author = gHost.zil->DictGet(incoming, kAuthorKey.Get());
                   if (gHost.zil->ObjectType(author) != kZilString) return false;
                   std::size_t length = 0;
                   char* bytes = gHost.zil->CopyStringBytes(author, &length);
                   const CHostText text(bytes, HostTextForm::kPDFText);
                   gHost.support->Free(bytes);
                   return IsReviewUser(doc, text);
                 });
}

bool ReviewerExportFilter(PDDoc doc, PDPage page, PDAnnot annot, void* /*clientData*/) {
  if (!gOwnCommentsOnly) return true;
  // A filter answers: a comment whose author cannot be read is left out, and said.
  return Guarded(
      false, WarnOnError("export the reviewer's comments", "a comment of the document"), [&] {
        CPDAnnot* comment =
            AnnotFactory()->FindOrCreateAnnot(gHost.pdModel->PageNumberOfPage(page), annot);
        if (comment == nullptr) return true;
        CHostText author;
        comment->GetTextProperty(property_names::gAuthor.Get(), author);
        return IsReviewUser(doc, author);
      });
}

}  // namespace vidadi
