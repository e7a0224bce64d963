#include "script/annots/annot_access.h"

#include <string_view>

#include "core/host/host_tables.h"
#include "model/pd_annot.h"

namespace vidadi {

namespace {

/// Pop-up placement is the reader's own business, even in a locked file.
bool IsPopupPlacement(std::string_view name) { return name == "popupOpen" || name == "popupRect"; }

/// Only the text of a comment is protected from reading.
bool IsProtectedText(std::string_view name) { return name == "contents" || name == "richContents"; }

bool NeedsPermission(AnnotAccess access, std::string_view name) {
  switch (access) {
    case AnnotAccess::kChange:
      return !IsPopupPlacement(name);
    case AnnotAccess::kRead:
      return IsProtectedText(name);
    default:
      return false;
  }
}

}  // namespace

bool CheckAnnotAccess(CPDAnnot* annot, AnnotAccess access, const char* name) {
  if (annot == nullptr) return false;
  const PDDoc doc = annot->GetDocument();
  if (doc == nullptr) return false;
  if (name != nullptr && !NeedsPermission(access, name)) return true;
  return gHost.pdModel->CheckDocPermission(doc, kPDPermAnnots, static_cast<std::int32_t>(access),
                                           0) == kPDPermGranted;
}

}  // namespace vidadi
