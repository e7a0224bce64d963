#include "handlers/note/note_tool_steps.h"

#include <memory>

#include "core/host/host_error.h"
#include "handlers/note/vx_note.h"
#include "handlers/note/vx_note_tool_button.h"
#include "handlers/tools/tool_button_shelf.h"
#include "handlers/viewer/annot/viewer_annot_handlers.h"

namespace vidadi {

bool InitNoteTool() {
  // False fails the start-up step, which the host reports.
  return Guarded(false, [] {
    auto note = std::make_unique<CVXNote>();
    CVXNote* made = note.get();
    AdoptViewerAnnotHandler(std::move(note));
    AdoptToolButton(std::make_unique<CVXNoteAnnotToolButton>(made));
    return true;
  });
}

}  // namespace vidadi
