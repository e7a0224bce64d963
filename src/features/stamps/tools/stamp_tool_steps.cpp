#include "features/stamps/tools/stamp_tool_steps.h"

#include <memory>

#include "core/host/host_error.h"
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
  // False fails the start-up step, which the host reports.
  return Guarded(false, [] {
    auto stamp = std::make_unique<CVXStamp>();
    CVXStamp* made = stamp.get();
    AdoptViewerAnnotHandler(std::move(stamp));
    AdoptToolButton(std::make_unique<CVXStampAnnotToolButton>(made));
    return true;
  });
}

bool InitStampFromClipboardTool() {
  // False fails the start-up step, which the host reports.
  return Guarded(false, [] {
    auto clipboard = std::make_unique<CVXStampFromClipboard>();
    AdoptToolButton(std::make_unique<CVXStampAnnotFromClipboardToolButton>(clipboard.get()));
    ClipboardTool() = std::move(clipboard);
    if (IsCJKUILanguage()) AdoptToolButton(std::make_unique<CVXStampPaletteToolButton>());
    return true;
  });
}

bool DestroyStampFromClipboardTool() {
  ClipboardTool().reset();
  return true;
}

bool ReleaseStampCatalog() {
  // At shutdown nobody can be told; what is left goes with the plug-in.
  return Guarded(false, [] {
    AFCalculateCache::DestroyInstance();
    CStamps::ReleaseCatalog();
    return true;
  });
}

}  // namespace vidadi
