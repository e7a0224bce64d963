/*
 * Puts the command operations in front of the host's own command code. Each operation does its
 * work inside GuardHostOp under its own name, turns atoms and C strings into std::string, and
 * passes on to the handler registry, the link reader or the HostCommandRun behind a VerdCommand.
 * Nothing is kept here between calls: a command handle is looked up again every time.
 */
#include "host/commands/command_ops.h"

#include <string>

#include "host/commands/command_handlers.h"
#include "host/commands/command_links.h"
#include "host/runtime/core/atom_table.h"
#include "host/runtime/core/host_errors.h"

namespace verdant::command_ops {

namespace {

// Both a null and an empty text raise, so callers go on with a name of at least one character. The
// null atom is sorted out before AtomText is asked.
std::string NameOf(SXAtom name, const char* operation) {
  const char* text = name == kNullAtom ? nullptr : AtomText(name);
  if (text == nullptr || *text == '\0')
    RaiseError(kErrBadParameter, std::string(operation) + ": no command name");
  return text;
}

std::string KeyOf(const char* key, const char* operation) {
  if (key == nullptr || *key == '\0')
    RaiseError(kErrBadParameter, std::string(operation) + ": no key");
  return key;
}

// CommandErrorProc hands this out to be called later, so it has a guard of its own and finds the
// run again from the handle. A code of 0 would read as no error and is noted as kErrGeneral; other
// codes go through unchanged.
void ReportRunError(VerdCommand command, std::int32_t code) {
  GuardHostOp("CommandErrorProc", [&] {
    HostCommandRun::Of(command, "CommandErrorProc").NoteError(code == 0 ? kErrGeneral : code);
  });
}

}  // namespace

void RegisterCommandHandler(SXAtom name, const VerdCommandHandler* handler) {
  GuardHostOp("RegisterCommandHandler", [&] {
    // The qualifier is needed: without it the name finds the function being defined, which takes
    // an atom.
    verdant::RegisterCommandHandler(NameOf(name, "RegisterCommandHandler"), handler);
  });
}

const VerdCommandHandler* FindCommandHandler(SXAtom name) {
  return GuardHostOp("FindCommandHandler", [&] {
    return verdant::FindCommandHandler(NameOf(name, "FindCommandHandler"));
  });
}

SXCabinet GetObjectCabinet(VerdCommand command, const char* key) {
  return GuardHostOp("GetObjectCabinet", [&] {
    return HostCommandRun::Of(command, "GetObjectCabinet").Get(KeyOf(key, "GetObjectCabinet"));
  });
}

void SetObjectCabinet(VerdCommand command, const char* key, SXCabinet cabinet) {
  GuardHostOp("SetObjectCabinet", [&] {
    HostCommandRun::Of(command, "SetObjectCabinet").Set(KeyOf(key, "SetObjectCabinet"), cabinet);
  });
}

std::int32_t CommandRunMode(VerdCommand command) {
  return GuardHostOp("CommandRunMode", [&] {
    // The run itself has no part in the answer.
    HostCommandRun::Of(command, "CommandRunMode");
    return std::int32_t{0};  // every run here is a command run on its own
  });
}

bool CommandOutputHandled(VerdCommand command) {
  return GuardHostOp("CommandOutputHandled", [&] {
    HostCommandRun::Of(command, "CommandOutputHandled");
    return false;
  });
}

PDDoc CommandDocument(VerdCommand command) {
  return GuardHostOp("CommandDocument",
                     [&] { return HostCommandRun::Of(command, "CommandDocument").document(); });
}

VerdCommandErrorProc CommandErrorProc(VerdCommand command) {
  return GuardHostOp("CommandErrorProc", [&] {
    HostCommandRun::Of(command, "CommandErrorProc");
    return &ReportRunError;
  });
}

// Name, handler and document are checked in that order, and the first fault is the one reported.
// An unknown name raises here, where FindCommandHandler passes the null on. The run is a local, so
// it ends with this call, also when ExecuteAsked raises.
bool RunCommandOnDoc(SXAtom name, PDDoc doc, SXCabinet params, bool showDialog) {
  constexpr const char* kOp = "RunCommandOnDoc";
  return GuardHostOp(kOp, [&] {
    const std::string command = NameOf(name, kOp);
    const VerdCommandHandler* handler = verdant::FindCommandHandler(command);
    if (handler == nullptr)
      RaiseError(kErrBadParameter, std::string(kOp) + ": no command \"" + command + "\"");
    if (doc == nullptr) RaiseError(kErrBadParameter, std::string(kOp) + ": no document");
    HostCommandRun run(*handler, doc);
    return run.ExecuteAsked(command, params, showDialog);
  });
}

void OpenCommandLink(const char* link) {
  GuardHostOp("OpenCommandLink", [&] {
    // Must come first: the link becomes a std::string in the next call, and building one from null
    // is undefined.
    if (link == nullptr) RaiseError(kErrBadParameter, "OpenCommandLink: no link");
    verdant::OpenCommandLink(link);
  });
}

}  // namespace verdant::command_ops
