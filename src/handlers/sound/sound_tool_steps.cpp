/*
 * Sets up one CVXSound that serves as both handler and tool, and hands it and its button to the
 * shelves.
 */
#include "handlers/sound/sound_tool_steps.h"

#include <memory>

#include "core/host/host_error.h"
#include "core/warnings/warning_channel.h"
#include "handlers/sound/vx_sound.h"
#include "handlers/sound/vx_sound_tool_button.h"
#include "handlers/tools/tool_button_shelf.h"
#include "handlers/viewer/annot/viewer_annot_handlers.h"

namespace vidadi {

bool InitSoundTool() {
  // False fails the start-up step; the reason is said here.
  return Guarded(false, WarnOnError("set up the sound tool", ""), [] {
    auto sound = std::make_unique<CVXSound>();
    // Taken before std::move leaves sound null, because the button needs the object that the
    // handler shelf now owns.
    CVXSound* made = sound.get();
    AdoptViewerAnnotHandler(std::move(sound));
    AdoptToolButton(std::make_unique<CVXSoundAnnotToolButton>(made));
    return true;
  });
}

}  // namespace vidadi
