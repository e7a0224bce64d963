#pragma once
// A named command that takes no parameters (app.runCommand, batch
// sequences): every run gets an empty parameter set, the command lists
// show its title, and a run works on the command's document.
//
// Owner: static storage; the record handed to the viewer lives until the
// plug-in unloads. Main thread only.

#include "string_ids.h"
#include "verd_command_handler.h"
#include "verd_types.h"

namespace vidadi {

/// What a run does with the command's document (never null).
using CommandRunProc = VerdCommandStatus (*)(VerdCommand command, PDDoc doc);

namespace parameterless_command {
// The callbacks every such command shares.
bool Init(const VerdCommandHandler* handler);
void Term(const VerdCommandHandler* handler);
void ResetParams(VerdCommand command);
void SetParams(VerdCommand command, SXCabinet params);
void GetParams(VerdCommand command, SXCabinet into);
VerdCommandStatus Prepare(VerdCommand command);
/// Writes the title as "GenericTitle" and "Title" into the query.
void DescribeTitle(SXCabinet query, StringId title);
/// The command's document handed to `run`; none: not run. A host error
/// inside is handed to whoever runs the command (which raises it after the
/// run, with its reason) and written to the warning channel.
VerdCommandStatus RunOnDocument(VerdCommand command, CommandRunProc run);
/// Registers the handler under the name unless one of the name exists.
void RegisterOnce(const char* name, const VerdCommandHandler* handler);
}  // namespace parameterless_command

/// The command of a title and a run.
template <StringId kTitle, CommandRunProc kRun>
class ParameterlessCommand {
 public:
  /// Registers it under `name`, unless a command of that name exists.
  static void Register(const char* name) { parameterless_command::RegisterOnce(name, &kHandler); }

 private:
  static void Describe(VerdCommand, SXCabinet query) {
    parameterless_command::DescribeTitle(query, kTitle);
  }
  static VerdCommandStatus Run(VerdCommand command) {
    return parameterless_command::RunOnDocument(command, kRun);
  }

  static constexpr VerdCommandHandler kHandler{
      .size = sizeof(VerdCommandHandler),
      .Init = &parameterless_command::Init,
      .Term = &parameterless_command::Term,
      .Clear = &parameterless_command::ResetParams,
      .SetParams = &parameterless_command::SetParams,
      .GetParams = &parameterless_command::GetParams,
      .Describe = &Describe,
      .ShowDialog = nullptr,
      .Run = &Run,
      .Prepare = &parameterless_command::Prepare,
  };
};

}  // namespace vidadi
