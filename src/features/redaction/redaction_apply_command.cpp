#include "features/redaction/redaction_apply_command.h"

#include "core/commands/parameterless_command.h"
#include "features/redaction/redaction_apply.h"

namespace vidadi {

namespace {

constexpr const char* kCommandName = "ApplyRedactions";

VerdCommandStatus Apply(VerdCommand, PDDoc doc) {
  // Asked as in the window; a batch run answers the question itself.
  return ApplyRedactionsTo(doc, nullptr, true) ? kVerdCommandDone : kVerdCommandNotRun;
}

}  // namespace

void RegisterApplyRedactionsCommand() {
  ParameterlessCommand<IDS_REDACTAPPLY, &Apply>::Register(kCommandName);
}

}  // namespace vidadi
