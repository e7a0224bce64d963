#pragma once
// Where scripts may have the folder store write a reviewer's file. A
// document's own scripts run for whoever sent the document, so their store
// may not create folders or files among the system's or the user's hidden
// settings; scripts the user runs (batch, console) may write anywhere.

#include <string>

#include "qshft_table.h"

namespace vidadi {

/// True when a script of the engine may write the file (an absolute POSIX
/// path) as a file of the type (its extension, without the dot): the name
/// ends in it, no "." or ".." part; for a script that is not the user's own
/// also no folder of the system and no hidden folder on the way.
bool ScriptMayWriteFile(QSHFTContext engine, const std::string& posixPath, const char* type);

}  // namespace vidadi
