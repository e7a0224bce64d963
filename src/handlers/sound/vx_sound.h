#pragma once
// CVXSound: the sound comment ("Sound") in the viewer, as its annotation
// handler and its creation tool in one object. A click with the tool asks
// for a sound in the recording dialog and places a speaker icon carrying
// it; a double click on the icon, its default action or its menu plays it.
// It shows the status icon of comments with text.

#include <cstdint>

#include "handlers/icon/vx_icon_comment.h"

namespace vidadi {

class CVXSound : public CVXIconComment {
 public:
  static constexpr const char* kIconName = "A_SoundDyn_Lg_N.bundle";

  /// Registers the handler record and then the tool record.
  CVXSound();

  // ---- handler ----
  StringId DisplayNameId() override { return IDS_SOUND_UINAME; }
  const char* IconName() override { return kIconName; }
  void GetTypeText(CPDAnnot& annot, CHostText& out) override;
  bool AccessibleAction(CPDAnnot& annot, CHostText& text) override;
  /// Plays the sound instead of opening a pop-up.
  void Open(PDAnnot annot, VXPageView pageView) override;
  /// "Play Sound" below the shared items, when sounds can be played.
  void AddContextMenuItems(CPDAnnot& annot, bool popupMenu, VXPageView pageView,
                           VerdMenu menu) override;

 protected:
  /// Asks for the sound in the recording dialog; its size becomes the text.
  bool AddPlacedData(VXDoc doc, CAgg& props) override;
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
