#pragma once
// CVXAttach: the file attachment ("FileAttachment" comment) in the viewer,
// as its annotation handler and its creation tool in one object. A click
// with the tool asks for a file, embeds it and places the icon there; a
// double click on the icon opens the file (after asking), and its menu
// saves or opens it.

#include <cstdint>

#include "cached_atom.h"
#include "vx_annot_annot_handler.h"
#include "vx_annot_tool.h"

namespace vidadi {

class CVXAttach : public CVXAnnotAnnotHandler, public CVXAnnotTool {
 public:
  static constexpr const char* kIconName = "A_AttachDyn_Lg_N.bundle";

  /// Registers the handler record and then the tool record.
  CVXAttach();

  // ---- both: the subtype names the handler and the tool ----
  SXAtom GetType() override { return type_.Get(); }

  // ---- handler ----
  StringId DisplayNameId() override { return IDS_ATTACH_UINAME; }
  const char* IconName() override { return kIconName; }
  void GetTypeText(CPDAnnot& annot, CHostText& out) override;
  std::uint8_t GetHandlerFlags() override { return kAttachHandlerFlags; }
  /// Above other comments, unless the display filter hides it (-1).
  Fixed GetLayer(PDAnnot annot, VXPageView pageView) override;
  /// The whole icon counts, while the filter shows the attachment.
  bool PtInAnnot(VXPageView pageView, PDAnnot annot, double x, double y) override;
  bool AccessibleAction(CPDAnnot& annot, CHostText& text) override;
  /// The type, then the text when there is one.
  bool AccessibleLabel(CPDAnnot& annot, CHostText& text) override;
  /// A double click opens the attached file; a single click selects and may move.
  bool DoClick(PDAnnot annot, VXPageView pageView, const VerdClickRecord* click) override;
  /// The default action: save the attached file.
  void Open(PDAnnot annot, VXPageView pageView) override;
  bool CanReply() override { return false; }
  bool CanGroup() override { return false; }
  /// "Save Embedded File…" and "Open File" above the shared items.
  void AddContextMenuItems(CPDAnnot& annot, bool popupMenu, VXPageView pageView,
                           VerdMenu menu) override;

  // ---- tool ----
  using CVXAnnotAnnotHandler::AdjustCursor;
  using CVXAnnotAnnotHandler::DoClick;
  bool AdjustCursor(VXPageView pageView, double x, double y) override;
  /// Waits for the release, asks for a file and attaches it at the click.
  bool DoClick(VXPageView pageView, double x, double y, std::int16_t flags,
               std::int16_t clickCount) override;
  SXAtom GetAnnotType() override { return type_.Get(); }

 private:
  static constexpr std::uint8_t kAttachHandlerFlags = 0xC6;

  CachedAtom type_{"FileAttachment"};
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
