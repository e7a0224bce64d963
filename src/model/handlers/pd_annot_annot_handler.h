#pragma once
// CPDAnnotAnnotHandler: what every comment subtype's handler does alike:
// info records for lists, the care of copies made for an export (shared
// stamp appearances), and refusing stale copies on import.

#include "model/handlers/pd_annot_handler.h"

namespace vidadi {

class CPDAnnotAnnotHandler : public CPDAnnotHandler {
 public:
  PDAnnotInfo* GetInfo(PDAnnot annot, PDPage page) override;
  /// Always true; a failure inside is swallowed.
  bool OnAnnotCopied(PDAnnot source, PDAnnot copy) override;
  /// False when the page already has an annotation of the incoming one's
  /// name with a later modification date.
  bool CanImport(PDDoc doc, PDPage page, PDAnnot incoming) override;
};

/// The 0-based number of a page, or `none` for a null page.
std::int32_t PageIndexOr(PDPage page, std::int32_t none);
/// The document-model document an annotation belongs to, or null.
PDDoc DocOfAnnot(PDAnnot annot);

}  // namespace vidadi
