/*
 * Combines the document's create permission with the review's say on showing the tools; the review
 * is asked only when the permission is refused, and without a CVXCommentAccess object it counts as
 * no.
 */
#include "handlers/tools/comment_permission.h"

#include "core/host/host_tables.h"
#include "core/review/comment_access.h"

namespace vidadi {

bool MayCreateComments(VXDoc doc) {
  const PDDoc pd = gHost.verdView->PDDocOfDoc(doc);
  return gHost.pdModel->CheckDocPermission(pd, kPDPermAnnots, kPDPermCreate, 0) == kPDPermGranted;
}

bool AreCommentToolsShown(VXDoc doc) {
  const CVXCommentAccess* collab = CVXCommentAccess::Get();
  return collab != nullptr && collab->AreAnnotToolsShown(gHost.verdView->PDDocOfDoc(doc));
}

bool CanUseCommentTools(VXDoc doc) { return MayCreateComments(doc) || AreCommentToolsShown(doc); }

}  // namespace vidadi
