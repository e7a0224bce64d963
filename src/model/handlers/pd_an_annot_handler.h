#pragma once
// CPDAnAnnotHandler: the handler of one comment subtype. It adds the
// subtype's info version, the export and print filters, clipboard copy and
// paste, the pop-up anchor and the drivers of extended data.

#include "model/handlers/pd_annot_annot_handler.h"

namespace vidadi {

struct AnnotHandlerTraits {
  const char* subtype;
  Fixed infoVersion;
  bool canCopy;
  /// Printing follows the factory's printCommentPopups option.
  bool printsAsPopup;
};

class CPDAnAnnotHandler : public CPDAnnotAnnotHandler {
 public:
  /// Registers its record with the host.
  explicit CPDAnAnnotHandler(const AnnotHandlerTraits& traits);

  SXAtom GetType() override { return subtype_; }
  PDAnnotInfo* GetInfo(PDAnnot annot, PDPage page) override;
  bool OnAnnotCopied(PDAnnot source, PDAnnot copy) override;
  bool CanImport(PDDoc doc, PDPage page, PDAnnot incoming) override;
  bool ShouldPrint(PDAnnot annot) override;
  bool CanCopy(PDPage page, PDAnnot annot) override;
  /// A CAgg of all properties; raises kErrClipboard when copying is refused.
  void* Copy(PDPage page, PDAnnot annot) override;
  bool CanPaste(PDPage page, FixedPoint at, void* data) override;
  /// A new annotation centred on `at`; kErrClipboard when refused.
  PDAnnot Paste(PDPage page, FixedPoint at, void* data) override;
  void DestroyData(void* data) override;
  void GetPopupAnchor(PDAnnot annot, FixedPoint& out) override;

 private:
  SXAtom subtype_;
  Fixed infoVersion_;
  bool canCopy_;
  bool printsAsPopup_;
};

}  // namespace vidadi
