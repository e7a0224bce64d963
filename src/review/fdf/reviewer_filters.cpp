#include "review/fdf/reviewer_filters.h"

#include "core/host/cached_atom.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/text/host_text.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "model/props/property_names.h"
#include "review/collab/collab_mgr.h"

namespace vidadi {

namespace {

bool gOwnCommentsOnly = false;
CachedAtom& kAuthorKey = pdf_names::gT;

bool IsReviewUser(PDDoc doc, const CHostText& author) {
  const CVXCollabMgr* collab = CVXCollabMgr::Get();
  return collab != nullptr && collab->GetUserName(doc).Compare(author) == 0;
}

}  // namespace

StOwnCommentsOnly::StOwnCommentsOnly(bool on) : before_(gOwnCommentsOnly) { gOwnCommentsOnly = on; }
StOwnCommentsOnly::~StOwnCommentsOnly() { gOwnCommentsOnly = before_; }

bool ReviewerCommentFilter(PDDoc doc, ZilObj incoming, void* /*clientData*/) {
  if (!gOwnCommentsOnly) return true;
  // A filter answers: an incoming comment whose author cannot be read is left out.
  return Guarded(false, [&] {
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
  // A filter answers: a comment whose author cannot be read is left out.
  return Guarded(false, [&] {
    CPDAnnot* comment =
        AnnotFactory()->FindOrCreateAnnot(gHost.pdModel->PageNumberOfPage(page), annot);
    if (comment == nullptr) return true;
    CHostText author;
    comment->GetTextProperty(property_names::gAuthor.Get(), author);
    return IsReviewUser(doc, author);
  });
}

}  // namespace vidadi
