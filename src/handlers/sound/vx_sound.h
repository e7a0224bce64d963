#pragma once
// CVXSound: the sound comment ("Sound") in the viewer, as its annotation
// handler and its creation tool in one object. A click with the tool asks
// for a sound in the recording dialog and places a speaker icon carrying
// it; a double click on the icon, its default action or its menu plays it.
// It shows the status icon of comments with text.

#include <cstdint>

#include "cached_atom.h"
#include "vx_annot_annot_handler.h"
#include "vx_annot_tool.h"

namespace vidadi {

class CVXSound : public CVXAnnotAnnotHandler, public CVXAnnotTool {
 public:
  static constexpr const char* kIconName = "A_SoundDyn_Lg_N.bundle";

  /// Registers the handler record and then the tool record.
  CVXSound();

  SXAtom GetType() override { return type_.Get(); }

  // ---- handler ----
  StringId DisplayNameId() override { return IDS_SOUND_UINAME; }
  const char* IconName() override { return kIconName; }
  void GetTypeText(CPDAnnot& annot, CHostText& out) override;
  std::uint8_t GetHandlerFlags() override { return kSoundHandlerFlags; }
  Fixed GetLayer(PDAnnot annot, VXPageView pageView) override;
  bool PtInAnnot(VXPageView pageView, PDAnnot annot, double x, double y) override;
  bool AccessibleAction(CPDAnnot& annot, CHostText& text) override;
  bool AccessibleLabel(CPDAnnot& annot, CHostText& text) override;
  /// Plays the sound instead of opening a pop-up.
  void Open(PDAnnot annot, VXPageView pageView) override;
  bool CanReply() override { return false; }
  bool CanGroup() override { return false; }
  /// "Play Sound" below the shared items, when sounds can be played.
  void AddContextMenuItems(CPDAnnot& annot, bool popupMenu, VXPageView pageView,
                           VerdMenu menu) override;

  // ---- tool ----
  using CVXAnnotAnnotHandler::AdjustCursor;
  using CVXAnnotAnnotHandler::DoClick;
  bool AdjustCursor(VXPageView pageView, double x, double y) override;
  /// Waits for the release, asks for the sound and places the comment.
  bool DoClick(VXPageView pageView, double x, double y, std::int16_t flags,
               std::int16_t clickCount) override;
  SXAtom GetAnnotType() override { return type_.Get(); }

 private:
  static constexpr std::uint8_t kSoundHandlerFlags = 0xC6;

  CachedAtom type_{"Sound"};
};

/// Whether the host can record and play sounds.
bool CanUseSound();
/// Plays a sound comment's sound ("Sound"); nothing when it has none or
/// sounds cannot be played. A device that is missing is told to the user.
void PlayVidadIound(VXDoc doc, PDAnnot annot);
/// "Sound clip (N KB)": the contents of a new sound comment whose sound
/// has `bytes` bytes; a started kilobyte counts as one only below the first.
void SoundContentsText(std::int64_t bytes, CHostText& out);

}  // namespace vidadi
