#include "core/commands/parameterless_command.h"

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/text/host_text.h"

namespace vidadi::parameterless_command {

bool Init(const VerdCommandHandler*) { return true; }
void Term(const VerdCommandHandler*) {}

void ResetParams(VerdCommand command) {
  // A host callback: no error may leave it.
  Guarded(false, [&] {
    gHost.verdView->SetObjectCabinet(command, "Params", gHost.sxExtra->NewCabinet());
    gHost.verdView->SetObjectCabinet(command, "ParamsDesc", nullptr);
    return true;
  });
}

void SetParams(VerdCommand command, SXCabinet) { ResetParams(command); }
void GetParams(VerdCommand, SXCabinet) {}
VerdCommandStatus Prepare(VerdCommand) { return kVerdCommandDone; }

void DescribeTitle(SXCabinet query, StringId title) {
  // without its titles the command still runs; the host shows its own name.
  Guarded(false, [&] {
    const CHostText text(title);
    gHost.sxExtra->CabinetPutText(query, "GenericTitle", gHost.sxExtra->DuplicateText(text.get()));
    gHost.sxExtra->CabinetPutText(query, "Title", gHost.sxExtra->DuplicateText(text.get()));
    return true;
  });
}

VerdCommandStatus RunOnDocument(VerdCommand command, CommandRunProc run) {
  // "not run" is the answer the host reports; there is no window of ours to show it in.
  return Guarded(kVerdCommandNotRun, [&] {
    const PDDoc doc = gHost.verdView->CommandDocument(command);
    if (doc == nullptr) return kVerdCommandNotRun;
    return run(command, doc);
  });
}

void RegisterOnce(const char* name, const VerdCommandHandler* handler) {
  const SXAtom atom = gHost.core->InternAtom(name);
  if (gHost.verdView->FindCommandHandler(atom) == nullptr)
    gHost.verdView->RegisterCommandHandler(atom, handler);
}

}  // namespace vidadi::parameterless_command
