#pragma once
// The plug-in's strings as scripts ask for them by key.

#include "qshft_table.h"

namespace vidadi {

/// The string provider of the "VidadiString" and "SOAPString" tables: loads
/// the plug-in's string resource of a key into the host text.
bool LoadScriptString(const char* key, SXText text, void* clientData);

/// Registers the plug-in's string tables with the script engine.
void RegisterScriptStringTables();

}  // namespace vidadi
