#include "note_tool_steps.h"

#include <memory>

#include "host_error.h"
#include "tool_button_shelf.h"
#include "viewer_annot_handlers.h"
#include "vx_note.h"
#include "vx_note_tool_button.h"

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
