#pragma once
// The commands "Summarize" (a summary of a document's comments, saved
// beside it or printed) and "DeleteAll" (every comment of a document
// deleted), registered with the viewer's command handlers.

#include <cstdint>

#include "string_ids.h"
#include "verd_command_handler.h"
#include "verd_types.h"

namespace vidadi {

/// Registers both commands unless the viewer has handlers of those names.
bool RegisterSummaryCommands();

const VerdCommandHandler& SummarizeCommandHandler();
const VerdCommandHandler& DeleteAllCommandHandler();

/// The shared pieces of both records.
namespace command_parts {
/// A fresh empty "Params" cabinet.
void Clear(VerdCommand command);
/// The command's "Params", made when missing.
SXCabinet Params(VerdCommand command);
/// Puts the localized text under the key.
void PutText(SXCabinet cabinet, const char* key, StringId id);
/// True when the query is empty or names the key.
bool Wanted(SXCabinet query, const char* key);
/// A run that failed with that error: it is written to the warning channel
/// and handed to whoever runs the command, which raises it after the run (so
/// the user hears the real reason, not that the command could not run). A
/// cancel is handed on unwritten.
void RunFailed(VerdCommand command, const char* operation, std::int32_t code);
}  // namespace command_parts

}  // namespace vidadi
