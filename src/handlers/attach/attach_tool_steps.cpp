#include "attach_tool_steps.h"

#include <memory>

#include "host_error.h"
#include "tool_button_shelf.h"
#include "viewer_annot_handlers.h"
#include "vx_attach.h"
#include "vx_attach_tool_button.h"

namespace vidadi {

bool InitAttachTool() {
  // False fails the start-up step, which the host reports.
  return Guarded(false, [] {
    auto attach = std::make_unique<CVXAttach>();
    CVXAttach* made = attach.get();
    AdoptViewerAnnotHandler(std::move(attach));
    AdoptToolButton(std::make_unique<CVXAttachAnnotToolButton>(made));
    return true;
  });
}

}  // namespace vidadi
