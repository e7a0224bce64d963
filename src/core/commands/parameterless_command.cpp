#include "core/commands/parameterless_command.h"

#include <string>
#include <utility>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "core/warnings/warning_channel.h"

namespace vidadi::parameterless_command {

bool Init(const VerdCommandHandler*) { return true; }
void Term(const VerdCommandHandler*) {}

void ResetParams(VerdCommand command) {
  // A host callback: no error may leave it.
  Guarded(false, WarnOnError("reset the command's parameters", ""), [&] {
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
  Guarded(false, WarnOnError("describe the command", ""), [&] {
    const CHostText text(title);
    gHost.sxExtra->CabinetPutText(query, "GenericTitle", gHost.sxExtra->DuplicateText(text.get()));
    gHost.sxExtra->CabinetPutText(query, "Title", gHost.sxExtra->DuplicateText(text.get()));
    return true;
  });
}

VerdCommandStatus RunOnDocument(VerdCommand command, CommandRunProc run) {
  // The error is handed to whoever runs the command, which raises it after
  // the run: "not run" alone would tell the user the wrong reason.
  PDDoc doc = nullptr;
  const auto handOn = [command, &doc](std::int32_t code) {
    if (!IsCancelError(code)) {
      std::string reason = ReasonOfHostError(code);  // before a frame opened below forgets it
      Warn({"run the command", DocumentSubject(doc), std::move(reason)});
    }
    Guarded(false, [&] {  // a viewer that cannot take it has the warning above
      gHost.verdView->CommandErrorProc(command)(command, code);
      return true;
    });
  };
  return Guarded(kVerdCommandNotRun, handOn, [&] {
    doc = gHost.verdView->CommandDocument(command);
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
