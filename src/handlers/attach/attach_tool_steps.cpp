/*
 * Builds the attachment object and a button that points at it, and hands each to its own shelf.
 */
#include "handlers/attach/attach_tool_steps.h"

#include <memory>

#include "core/host/host_error.h"
#include "core/warnings/warning_channel.h"
#include "handlers/attach/vx_attach.h"
#include "handlers/attach/vx_attach_tool_button.h"
#include "handlers/tools/tool_button_shelf.h"
#include "handlers/viewer/annot/viewer_annot_handlers.h"

namespace vidadi {

bool InitAttachTool() {
  // False fails the start-up step; the reason is said here.
  return Guarded(false, WarnOnError("set up the attachment tool", ""), [] {
    auto attach = std::make_unique<CVXAttach>();
    // Taken before the move empties the smart pointer, because the button still needs the object
    // after the shelf owns it.
    CVXAttach* made = attach.get();
    AdoptViewerAnnotHandler(std::move(attach));
    AdoptToolButton(std::make_unique<CVXAttachAnnotToolButton>(made));
    return true;
  });
}

}  // namespace vidadi
