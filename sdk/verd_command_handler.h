#pragma once
// Command handlers: named commands with a parameter cabinet that the viewer
// runs by name (app.runCommand) and that batch sequences run over many
// documents. A handler record is the plug-in's and lives until the plug-in
// unloads; the viewer makes one command object per run.

#include <cstdint>

#include "verd_types.h"

VERD_DECLARE_HANDLE(VerdCommand);  // one run of a command; the viewer's

/// What a command's run, dialog and preparation answer.
enum VerdCommandStatus : std::int32_t {
  kVerdCommandDone = 2,
  kVerdCommandCancelled = 3,
  kVerdCommandNotRun = 4,  // no parameters, or the document refuses it
};

/// Reports a failure of a run to whoever runs the command: after the run
/// returns, the viewer raises the last error reported as a host error.
using VerdCommandErrorProc = void (*)(VerdCommand command, std::int32_t code);

/// The callbacks of a command handler. Each runs inside the plug-in's own
/// exception frame; none but ShowDialog may be null.
struct VerdCommandHandler {
  std::uint32_t size;  // sizeof(VerdCommandHandler)
  /// Once at registration: makes the handler's default parameters.
  bool (*Init)(const VerdCommandHandler* handler);
  /// Once when the viewer ends: frees what Init made.
  void (*Term)(const VerdCommandHandler* handler);
  /// Gives a new command a fresh empty parameter cabinet.
  void (*Clear)(VerdCommand command);
  /// A copy of `params` (the caller's) completed from the defaults becomes
  /// the command's "Params"; its "ParamsDesc" is dropped.
  void (*SetParams)(VerdCommand command, SXCabinet params);
  /// Empties `into` (the caller's) and fills it with the command's
  /// parameters completed from the defaults.
  void (*GetParams)(VerdCommand command, SXCabinet into);
  /// Fills `query` (the caller's) with the entries it names, every entry
  /// when it is empty: "GenericTitle", "Title", "ParamsDesc" and the group's.
  void (*Describe)(VerdCommand command, SXCabinet query);
  /// Lets the user edit the parameters; kVerdCommandCancelled changes none.
  /// Null for a command without a dialog.
  VerdCommandStatus (*ShowDialog)(VerdCommand command);
  /// Runs the command on its document.
  VerdCommandStatus (*Run)(VerdCommand command);
  /// Completes the parameters before a run without a dialog.
  VerdCommandStatus (*Prepare)(VerdCommand command);
};
