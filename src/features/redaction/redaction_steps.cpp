/*
 * Builds and tears down the long-lived objects of redaction. The marks' handler and the buttons
 * are handed over to their adopters, while the marking tool stays owned here and is lent out as a
 * raw pointer through RedactionTool.
 */
#include "features/redaction/redaction_steps.h"

#include <memory>

#include "core/host/host_error.h"
#include "core/warnings/warning_channel.h"
#include "dialogs/redaction_codes/redaction_code_sets.h"
#include "features/redaction/redaction_apply_command.h"
#include "features/redaction/redaction_buttons.h"
#include "features/redaction/vx_redact.h"
#include "features/redaction/vx_redact_tool.h"
#include "handlers/tools/tool_button_shelf.h"
#include "handlers/viewer/annot/viewer_annot_handlers.h"

namespace vidadi {

namespace {

std::unique_ptr<CVXRedactTool>& Tool() {
  static std::unique_ptr<CVXRedactTool> tool;
  return tool;
}

}  // namespace

bool CreateRedactionObjects() {
  return Guarded(false, WarnOnError("set up redaction", ""), [] {
    AdoptViewerAnnotHandler(std::make_unique<CVXRedact>());
    // The tool has to exist before the buttons below, since three of them are built with its raw
    // pointer.
    Tool() = std::make_unique<CVXRedactTool>();
    AdoptToolButton(std::make_unique<CVXRedactToolButton>(Tool().get()));
    AdoptToolButton(std::make_unique<CVXRedactApplyToolButton>());
    AdoptToolButton(std::make_unique<CVXRedactPropsToolButton>(Tool().get()));
    AdoptToolButton(std::make_unique<CVXRedactSearchToolButton>(Tool().get()));
    RegisterApplyRedactionsCommand();
    return true;
  });
}

CVXRedactTool* RedactionTool() { return Tool().get(); }

bool DestroyRedactionObjects() {
  // After the reset RedactionTool answers null, which callers have to check for.
  Tool().reset();
  DestroyRedactionCodeSets();
  return true;
}

}  // namespace vidadi
