#pragma once
// CVXAttach: the file attachment ("FileAttachment" comment) in the viewer,
// as its annotation handler and its creation tool in one object. A click
// with the tool asks for a file, embeds it and places the icon there; a
// double click on the icon opens the file (after asking), and its menu
// saves or opens it.

#include <cstdint>

#include "handlers/icon/vx_icon_comment.h"

namespace vidadi {

class CVXAttach : public CVXIconComment {
 public:
  static constexpr const char* kIconName = "A_AttachDyn_Lg_N.bundle";

  /// Registers the handler record and then the tool record.
  CVXAttach();

  // ---- handler ----
  StringId DisplayNameId() override { return IDS_ATTACH_UINAME; }
  const char* IconName() override { return kIconName; }
  void GetTypeText(CPDAnnot& annot, CHostText& out) override;
  bool AccessibleAction(CPDAnnot& annot, CHostText& text) override;
  /// A double click opens the attached file; a single click selects and may move.
  bool DoClick(PDAnnot annot, VXPageView pageView, const VerdClickRecord* click) override;
  /// The default action: save the attached file.
  void Open(PDAnnot annot, VXPageView pageView) override;
  /// "Save Embedded File…" and "Open File" above the shared items.
  void AddContextMenuItems(CPDAnnot& annot, bool popupMenu, VXPageView pageView,
                           VerdMenu menu) override;

  using CVXIconComment::DoClick;

 protected:
  /// Asks for a file and embeds it; its name becomes the text.
  bool AddPlacedData(VXDoc doc, CAgg& props) override;
};

/// The file specification ("FS") of an attachment; the null object when it
/// has none.
ZilObj AttachmentFileSpecification(PDAnnot annot);
/// Saves the attached file where the user says; an attachment without an
/// embedded file is told so.
void ExtractAttachment(VXDoc doc, PDAnnot annot);
/// Opens the attached file once the user agrees.
void OpenAttachmentOfAnnot(VXDoc doc, PDAnnot annot);

}  // namespace vidadi
