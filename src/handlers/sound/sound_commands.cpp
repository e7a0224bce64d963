// Playing a sound comment's sound: its default action, its double click and
// its context menu's "Play Sound".
#include <vector>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/host/user_report.h"
#include "core/objects/pdf_names.h"
#include "handlers/sound/vx_sound.h"
#include "model/pd_annot.h"
#include "selection/selected_vidadi.h"
#include "ui/alerts/alert_builder.h"
#include "ui/menus/menu_builders.h"
#include "ui/menus/viewer_documents.h"

namespace vidadi {

namespace {

constexpr std::int32_t kTop = 0;

// The menu hands back the pointer given in AddContextMenuItems, which must be a CVXSound for this
// cast to hold.
CVXSound& HandlerOf(void* data) { return *static_cast<CVXSound*>(data); }

// Reads the selection afresh at each call, from the document of the page view the menu was opened
// on. Without such a view the result is empty.
std::vector<CPDAnnot*> MenuSelection(void* data) {
  std::vector<CPDAnnot*> selected;
  if (const VXPageView view = HandlerOf(data).menuPageView())
    CollectSelectedVidadi(gHost.verdView->DocOfPageView(view), selected, false);
  return selected;
}

// The outer guard covers finding the selection and the comment's object; failures of the playback
// itself are handled inside PlayVidadIound.
void PlaySelectedSound(void* data) {
  Guarded(false, ReportToUser, [data] {
    const std::vector<CPDAnnot*> selected = MenuSelection(data);
    if (!selected.empty())
      PlayVidadIound(gHost.verdView->DocOfPageView(HandlerOf(data).menuPageView()),
                     selected.front()->GetAnnotHandle());
    return true;
  });
}

// Needs exactly one selected comment: with none or two the item is off.
bool CanPlaySelectedSound(void* data) {
  // An enable procedure answers; a state that cannot be read leaves the item off.
  return Guarded(false, [data] { return CanUseSound() && MenuSelection(data).size() == 1; });
}

}  // namespace

// The table is tested first because the entries are read through it. Both playing and recording
// must be present, even for playback alone.
bool CanUseSound() {
  return gHost.macintosh && gHost.macintosh.table->PlaySoundStream != nullptr &&
         gHost.macintosh.table->StartSoundRecording != nullptr;
}

// Does nothing, and says nothing, when the host has no sound support or the comment has no sound
// entry.
void PlayVidadIound(VXDoc doc, PDAnnot annot) {
  if (!CanUseSound()) return;
  const ZilObj dict = gHost.pdModel->AnnotObject(annot);
  if (!gHost.zil->DictHasKey(dict, pdf_names::gSound.Get())) return;
  Guarded(
      false,
      [doc](std::int32_t code) {
        // A missing output device gets a plain note of its own; other codes go to the general
        // error report.
        if (code == kErrNoSoundDevice) {
          AlertNote(doc, LocalizedHostText(IDS_SOUND_NO_OUTPUT), nullptr, kVerdAlertCaution,
                    AlertOption::kNone, AlertText::kTaken);
        } else {
          ReportErrorCode(doc, code);
        }
      },
      [&] {
        gHost.macintosh->PlaySoundStream(gHost.zil->DictGet(dict, pdf_names::gSound.Get()));
        return true;
      });
}

void CVXSound::AddContextMenuItems(CPDAnnot& annot, bool popupMenu, VXPageView pageView,
                                   VerdMenu menu) {
  if (CanUseSound()) {
    // Passes this as the data that HandlerOf casts back, so the handler must outlive the menu.
    AddMenuItem(menu, "Vidadi:Play Sound", IDS_MENU_PLAY_SOUND,
                {.execute = &PlaySelectedSound, .enable = &CanPlaySelectedSound}, nullptr, kTop,
                this);
    AddMenuSeparator(menu, kTop);
  }
  CVXAnnotAnnotHandler::AddContextMenuItems(annot, popupMenu, pageView, menu);
}

}  // namespace vidadi
