/*
 * Builds the pencil, the eraser and their buttons at start-up, and destroys the eraser at unload.
 * Both steps reach the eraser through one function-local static, while the pencil is handed over
 * to the handler shelf.
 */
#include "handlers/ink/ink_tool_steps.h"

#include <memory>

#include "core/host/host_error.h"
#include "core/warnings/warning_channel.h"
#include "handlers/ink/ink_tool_buttons.h"
#include "handlers/ink/vx_ink.h"
#include "handlers/tools/tool_button_shelf.h"
#include "handlers/viewer/annot/viewer_annot_handlers.h"

namespace vidadi {

namespace {

std::unique_ptr<CVXEraseInk>& Eraser() {
  static std::unique_ptr<CVXEraseInk> eraser;
  return eraser;
}

}  // namespace

bool InitInkTools() {
  // False fails the start-up step; the reason is said here.
  return Guarded(false, WarnOnError("set up the pencil tools", ""), [] {
    auto pencil = std::make_unique<CVXInk>();
    // Taken before the move empties `pencil`, because the button still needs the tool.
    CVXInk* made = pencil.get();
    AdoptViewerAnnotHandler(std::move(pencil));
    Eraser() = std::make_unique<CVXEraseInk>();
    AdoptToolButton(std::make_unique<CVXInkAnnotToolButton>(made));
    AdoptToolButton(std::make_unique<CVXEraseInkAnnotToolButton>(Eraser().get()));
    return true;
  });
}

bool DestroyEraseInkTool() {
  Eraser().reset();
  return true;
}

}  // namespace vidadi
