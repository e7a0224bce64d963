#pragma once
// A document-level script that asks to be removed once it has done its work
// (the "selfDestruct" of registerReview, registerApproval and
// makeAllCommentsReadOnly): a review copy registers itself once, and its
// script does not run again at the next opening.

#include <cstddef>
#include <optional>
#include <string>

#include "qshft_table.h"
#include "verd_types.h"

namespace vidadi {

/// The name (its key in the name tree) of the document-level script of
/// `doc` that the engine runs now, or nothing when none of that document's
/// runs (a console, a button, an FDF file's script). Main thread.
std::optional<std::string> RunningDocumentScript(QSHFTContext engine, PDDoc doc);

/// Takes the script of that name out of the document's JavaScript name
/// tree (every node of it); the save writes the change. The running script
/// goes on: its text was read before it ran. Main thread; host errors pass on.
void RemoveDocumentScript(PDDoc doc, const std::string& name);

class CollabCall;
/// When the call's boolean argument `selfDestruct` is true and a
/// document-level script of `doc` made it, removes that script.
void RemoveCallingScriptWhenAsked(CollabCall& call, PDDoc doc, std::size_t selfDestruct);

}  // namespace vidadi
