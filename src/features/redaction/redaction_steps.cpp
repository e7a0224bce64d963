#include "redaction_steps.h"

#include <memory>

#include "host_error.h"
#include "redaction_apply_command.h"
#include "redaction_buttons.h"
#include "redaction_code_sets.h"
#include "tool_button_shelf.h"
#include "viewer_annot_handlers.h"
#include "vx_redact.h"
#include "vx_redact_tool.h"

namespace vidadi {

namespace {

std::unique_ptr<CVXRedactTool>& Tool() {
  static std::unique_ptr<CVXRedactTool> tool;
  return tool;
}

}  // namespace

bool CreateRedactionObjects() {
  // False fails the start-up step, which the host reports.
  return Guarded(false, [] {
    AdoptViewerAnnotHandler(std::make_unique<CVXRedact>());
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
  Tool().reset();
  DestroyRedactionCodeSets();
  return true;
}

}  // namespace vidadi
