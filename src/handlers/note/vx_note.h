#pragma once
// CVXNote: the sticky note (a "Text" comment) in the viewer, as its
// annotation handler and its creation tool in one object. One click places
// a note icon and opens its pop-up; a big enough drag sizes the pop-up
// first. Everything else is the shared handler's and the tool base's.

#include <cstdint>

#include "core/objects/pdf_names.h"
#include "handlers/tools/one_click_creator.h"
#include "handlers/tools/vx_annot_tool.h"
#include "handlers/viewer/annot/vx_annot_annot_handler.h"

namespace vidadi {

class CVXNote : public CVXAnnotAnnotHandler, public CVXAnnotTool {
 public:
  /// A drag wider and taller than this (device units) sizes the pop-up.
  static constexpr double kPopupDragThreshold = 101;
  static constexpr const char* kIconName = "A_NoteToolDyn_Lg_N.bundle";

  /// Registers the handler record and then the tool record.
  CVXNote();

  // ---- both: the subtype "Text" names the handler and the tool ----
  SXAtom GetType() override { return pdf_names::gText.Get(); }

  // ---- handler ----
  StringId DisplayNameId() override { return IDS_NOTE_UINAME; }
  const char* IconName() override { return kIconName; }
  void GetTypeText(CPDAnnot& annot, CHostText& out) override;
  std::uint8_t GetHandlerFlags() override { return kNoteHandlerFlags; }
  /// Above other comments, unless the display filter hides it (-1).
  Fixed GetLayer(PDAnnot annot, VXPageView pageView) override;
  /// The whole icon counts, while the filter shows the note.
  bool PtInAnnot(VXPageView pageView, PDAnnot annot, double x, double y) override;
  /// "Open pop-up" or "Close pop-up", as the pop-up stands.
  bool AccessibleAction(CPDAnnot& annot, CHostText& text) override;
  bool AccessibleLabel(CPDAnnot& annot, CHostText& text) override;

  // ---- tool ----
  using CVXAnnotAnnotHandler::AdjustCursor;
  using CVXAnnotAnnotHandler::DoClick;
  bool AdjustCursor(VXPageView pageView, double x, double y) override;
  bool DoClick(const PagePointer& press) override;
  SXAtom GetAnnotType() override { return pdf_names::gText.Get(); }

  // ---- the text-edit tool's action (note_at_cursor.cpp) ----
  /// A note at the text cursor of the front document, selected and shown.
  static void AddNoteAtCursor(void* data);
  /// Comments may be changed and the front page view has a text cursor.
  static bool CanAddNoteAtCursor(void* data);

 private:
  static constexpr std::uint8_t kNoteHandlerFlags = 0xC6;

  /// Makes the note with its top left at `point` (page space); with a
  /// pop-up rectangle when the drag sized one.
  void Place(const CreationPage& page, const DoublePoint& point, const FixedRect* popupRect);
  OneClickAnnotCreator creator_;
  DoublePoint pressed_;  // page space, of the click being handled
};

/// Whether the front document's page view has a text cursor with an
/// insertion point where comments may be added.
bool HasTextCursor();

}  // namespace vidadi
