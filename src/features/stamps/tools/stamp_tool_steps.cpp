#include "stamp_tool_steps.h"

#include <memory>

#include "host_error.h"
#include "stamp_catalog.h"
#include "tool_button_shelf.h"
#include "viewer_annot_handlers.h"
#include "vx_stamp.h"
#include "vx_stamp_tool_button.h"

namespace vidadi {

bool InitStampTool() {
  return Guarded(false, [] {
    auto stamp = std::make_unique<CVXStamp>();
    CVXStamp* made = stamp.get();
    AdoptViewerAnnotHandler(std::move(stamp));
    AdoptToolButton(std::make_unique<CVXStampAnnotToolButton>(made));
    return true;
  });
}

bool ReleaseStampCatalog() {
  return Guarded(false, [] {
    CStamps::ReleaseCatalog();
    return true;
  });
}

}  // namespace vidadi
