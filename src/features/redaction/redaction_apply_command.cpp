#include "redaction_apply_command.h"

#include "host_error.h"
#include "host_tables.h"
#include "host_text.h"
#include "redaction_apply.h"

namespace vidadi {

namespace {

constexpr const char* kCommandName = "ApplyRedactions";

bool Init(const VerdCommandHandler*) { return true; }
void Term(const VerdCommandHandler*) {}

/// The command takes no parameters: every run gets an empty set.
void ResetParams(VerdCommand command) {
  Guarded(false, [&] {
    gHost.verdView->SetObjectCabinet(command, "Params", gHost.sxExtra->NewCabinet());
    gHost.verdView->SetObjectCabinet(command, "ParamsDesc", nullptr);
    return true;
  });
}

void SetParams(VerdCommand command, SXCabinet) { ResetParams(command); }
void GetParams(VerdCommand, SXCabinet) {}

void Describe(VerdCommand, SXCabinet query) {
  Guarded(false, [&] {
    const CHostText title(IDS_REDACTAPPLY);
    gHost.sxExtra->CabinetPutText(query, "GenericTitle", gHost.sxExtra->DuplicateText(title.get()));
    gHost.sxExtra->CabinetPutText(query, "Title", gHost.sxExtra->DuplicateText(title.get()));
    return true;
  });
}

VerdCommandStatus Prepare(VerdCommand) { return kVerdCommandDone; }

VerdCommandStatus Run(VerdCommand command) {
  return Guarded(kVerdCommandNotRun, [&] {
    const PDDoc doc = gHost.verdView->CommandDocument(command);
    if (doc == nullptr) return kVerdCommandNotRun;
    // Asked as in the window; a batch run answers the question itself.
    return ApplyRedactionsTo(doc, nullptr, true) ? kVerdCommandDone : kVerdCommandNotRun;
  });
}

const VerdCommandHandler kApplyRedactions{
    .size = sizeof(VerdCommandHandler),
    .Init = &Init,
    .Term = &Term,
    .Clear = &ResetParams,
    .SetParams = &SetParams,
    .GetParams = &GetParams,
    .Describe = &Describe,
    .ShowDialog = nullptr,
    .Run = &Run,
    .Prepare = &Prepare,
};

}  // namespace

void RegisterApplyRedactionsCommand() {
  const SXAtom name = gHost.core->InternAtom(kCommandName);
  if (gHost.verdView->FindCommandHandler(name) == nullptr)
    gHost.verdView->RegisterCommandHandler(name, &kApplyRedactions);
}

}  // namespace vidadi
