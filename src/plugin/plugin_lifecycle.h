#pragma once
// The life-cycle callbacks: import-replace-register, init and unload.

namespace vidadi {

bool ImportCallback();
/// Requires the script engine and the forms table, opens the HTTP
/// connections and runs the init sequence.
bool PluginInit();
/// Closes the scratch document, then runs the term sequence when init got
/// that far; always true.
bool PluginUnload();

/// Imports "QSHFT" at 0x100 once; true while the table is held.
bool GetScriptEngineTable();
/// True until init reaches its sequence.
bool NotInitialised();

}  // namespace vidadi
