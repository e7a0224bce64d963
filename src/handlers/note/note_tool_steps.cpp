/*
 * Builds the note handler and its button inside an error guard, which turns a failure into a
 * warning and false.
 */
#include "handlers/note/note_tool_steps.h"

#include <memory>

#include "core/host/host_error.h"
#include "core/warnings/warning_channel.h"
#include "handlers/note/vx_note.h"
#include "handlers/note/vx_note_tool_button.h"
#include "handlers/tools/tool_button_shelf.h"
#include "handlers/viewer/annot/viewer_annot_handlers.h"

namespace vidadi {

bool InitNoteTool() {
  // False fails the start-up step; the reason is said here.
  return Guarded(false, WarnOnError("set up the note tool", ""), [] {
    auto note = std::make_unique<CVXNote>();
    // Taken before the move, which leaves the unique_ptr null; the button still needs the tool's
    // address.
    CVXNote* made = note.get();
    AdoptViewerAnnotHandler(std::move(note));
    AdoptToolButton(std::make_unique<CVXNoteAnnotToolButton>(made));
    return true;
  });
}

}  // namespace vidadi
