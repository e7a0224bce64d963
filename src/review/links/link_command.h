#pragma once
// The shape every command that "verdant:" links reach shares: its
// parameters are the link's texts, it describes itself as taking links
// ("IsURLCommand") and never as a batch command, and a run is the command's
// work procedure over the parameters.
//
// Owner: static storage, until the plug-in unloads. Main thread only.

#include <map>
#include <string>

#include "verd_command_handler.h"
#include "verd_types.h"

namespace vidadi {

/// A link's parameters: key to text, as the host decoded them.
using LinkParams = std::map<std::string, std::string>;

/// The text of a parameter; empty when it is missing.
std::string LinkParam(const LinkParams& params, const char* key);
/// Whether the parameter is given with a text that is not empty.
bool HasLinkParam(const LinkParams& params, const char* key);

/// Raises kErrBadParameter saying that a link of the command gives none of
/// the parameters it acts on (`expected` names them).
[[noreturn]] void RaiseMissingParameter(const char* command, const char* expected);

/// The work of a command: kVerdCommandDone when it ran.
using LinkCommandProc = VerdCommandStatus (*)(const LinkParams& params);

namespace link_command {
bool Init(const VerdCommandHandler* handler);
void Term(const VerdCommandHandler* handler);
void Clear(VerdCommand command);
void SetParams(VerdCommand command, SXCabinet params);
void GetParams(VerdCommand command, SXCabinet into);
void Describe(VerdCommand command, SXCabinet query);
VerdCommandStatus Prepare(VerdCommand command);
/// The command's "Params" read into texts, handed to `run`; a host error
/// inside is reported to the command's runner.
VerdCommandStatus Run(VerdCommand command, LinkCommandProc run);
/// Registers the handler under the name unless one of the name exists.
void RegisterOnce(const char* name, const VerdCommandHandler* handler);
}  // namespace link_command

template <LinkCommandProc kRun>
class LinkCommand {
 public:
  static void Register(const char* name) { link_command::RegisterOnce(name, &kHandler); }

 private:
  static VerdCommandStatus Run(VerdCommand command) { return link_command::Run(command, kRun); }

  static constexpr VerdCommandHandler kHandler{
      .size = sizeof(VerdCommandHandler),
      .Init = &link_command::Init,
      .Term = &link_command::Term,
      .Clear = &link_command::Clear,
      .SetParams = &link_command::SetParams,
      .GetParams = &link_command::GetParams,
      .Describe = &link_command::Describe,
      .ShowDialog = nullptr,
      .Run = &Run,
      .Prepare = &link_command::Prepare,
  };
};

}  // namespace vidadi
