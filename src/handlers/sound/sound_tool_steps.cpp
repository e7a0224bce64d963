#include "sound_tool_steps.h"

#include <memory>

#include "host_error.h"
#include "tool_button_shelf.h"
#include "viewer_annot_handlers.h"
#include "vx_sound.h"
#include "vx_sound_tool_button.h"

namespace vidadi {

bool InitSoundTool() {
  // False fails the start-up step, which the host reports.
  return Guarded(false, [] {
    auto sound = std::make_unique<CVXSound>();
    CVXSound* made = sound.get();
    AdoptViewerAnnotHandler(std::move(sound));
    AdoptToolButton(std::make_unique<CVXSoundAnnotToolButton>(made));
    return true;
  });
}

}  // namespace vidadi
