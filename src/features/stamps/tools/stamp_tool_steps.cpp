/*
 * Sets up the two stamp tools and takes them down again. Each set-up step makes the tool first,
 * then a button that is given its plain pointer, and passes both to owners that outlast the call.
 * A host error there ends as a warning and false.
 */
#include "features/stamps/tools/stamp_tool_steps.h"

#include <memory>

#include "core/host/host_error.h"
#include "core/warnings/warning_channel.h"
#include "features/stamps/af_calculate_cache.h"
#include "features/stamps/stamp_catalog.h"
#include "features/stamps/tools/stamp_palette_tool_button.h"
#include "features/stamps/tools/vx_stamp.h"
#include "features/stamps/tools/vx_stamp_from_clipboard.h"
#include "features/stamps/tools/vx_stamp_tool_button.h"
#include "handlers/tools/tool_button_shelf.h"
#include "handlers/viewer/annot/viewer_annot_handlers.h"
#include "ui/strings/ui_strings.h"

namespace vidadi {

namespace {

std::unique_ptr<CVXStampFromClipboard>& ClipboardTool() {
  static std::unique_ptr<CVXStampFromClipboard> tool;
  return tool;
}

}  // namespace

bool InitStampTool() {
  return Guarded(false, WarnOnError("set up the stamp tool", ""), [] {
    auto stamp = std::make_unique<CVXStamp>();
    // Taken before the move, which empties the unique pointer; the handler itself stays at this
    // address.
    CVXStamp* made = stamp.get();
    AdoptViewerAnnotHandler(std::move(stamp));
    AdoptToolButton(std::make_unique<CVXStampAnnotToolButton>(made));
    return true;
  });
}

bool InitStampFromClipboardTool() {
  return Guarded(false, WarnOnError("set up the stamp-from-clipboard tool", ""), [] {
    auto clipboard = std::make_unique<CVXStampFromClipboard>();
    AdoptToolButton(std::make_unique<CVXStampAnnotFromClipboardToolButton>(clipboard.get()));
    // Moving the owner does not move the tool, so the pointer given to the button stays good until
    // DestroyStampFromClipboardTool resets it.
    ClipboardTool() = std::move(clipboard);
    if (IsCJKUILanguage()) AdoptToolButton(std::make_unique<CVXStampPaletteToolButton>());
    return true;
  });
}

bool DestroyStampFromClipboardTool() {
  // Does nothing when set-up failed or the tool is gone already.
  ClipboardTool().reset();
  return true;
}

bool ReleaseStampCatalog() {
  // At shutdown the log is the one place left to say it; the rest goes with the plug-in.
  return Guarded(false, WarnOnError("release the stamp catalogue", ""), [] {
    AFCalculateCache::DestroyInstance();
    CStamps::ReleaseCatalog();
    return true;
  });
}

}  // namespace vidadi
