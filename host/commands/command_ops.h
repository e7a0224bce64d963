/*
 * Declares the calls that register and find command handlers, ask about or feed a command's run,
 * and start a command by name or by link. Names come as atoms, keys and links as C strings.
 */
#pragma once
// The operations of VerdView's "command handlers" section.

#include <cstdint>

#include "verd_command_handler.h"
#include "verd_types.h"

namespace verdant::command_ops {

void RegisterCommandHandler(SXAtom name, const VerdCommandHandler* handler);
const VerdCommandHandler* FindCommandHandler(SXAtom name);
SXCabinet GetObjectCabinet(VerdCommand command, const char* key);
void SetObjectCabinet(VerdCommand command, const char* key, SXCabinet cabinet);
std::int32_t CommandRunMode(VerdCommand command);
bool CommandOutputHandled(VerdCommand command);
PDDoc CommandDocument(VerdCommand command);
VerdCommandErrorProc CommandErrorProc(VerdCommand command);
bool RunCommandOnDoc(SXAtom name, PDDoc doc, SXCabinet params, bool showDialog);
void OpenCommandLink(const char* link);

}  // namespace verdant::command_ops
