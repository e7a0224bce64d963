#pragma once
// The scripts a document carries: the document-level scripts of a PDF (its
// catalog's /Names /JavaScript tree) and the scripts of an FDF file (its
// /FDF /JavaScript entries /Before, /Doc, /After and /AfterPermsReady).
//
// They run in the application engine for their document: `this` is the
// document's Doc object, the event is the document's own ("Doc" "Open" for a
// PDF's scripts, "External" "Exec" for an FDF's) and is isolated, so that no
// privileged member sees a batch or console event beneath it, and file and
// document members of the host refuse them. They run under the engine's
// time limit, or kOwnScriptTimeLimit when the engine has none. A script that
// fails or runs too long is reported on standard error and through the
// engine's error reporters; the others still run. Main thread.

#include <string>
#include <vector>

#include "qshft_table.h"
#include "verd_types.h"

namespace verdant {

/// The longest a document's own script may run when the engine sets no limit.
inline constexpr double kOwnScriptTimeLimit = 10;

struct OwnScript {
  std::string name;    // the name-tree key, or the FDF entry ("AfterPermsReady")
  std::string source;  // UTF-8
};

/// The document-level scripts of a PDF document, in name order. A damaged
/// tree or action is left out.
std::vector<OwnScript> DocumentLevelScripts(PDDoc doc);

/// The scripts of an FDF file under one /JavaScript key ("Before", "After",
/// "AfterPermsReady"; "Doc" gives its named scripts), in order.
std::vector<OwnScript> FdfScripts(ZilDoc fdf, const char* key);

/// Runs scripts for a document as its own; answers how many ran without
/// error. `origin` names where they come from in messages (a file); a
/// `mark` (kQSHFTEventFromFile for an FDF's) goes into each event's cabinet.
int RunOwnScripts(PDDoc doc, const std::vector<OwnScript>& scripts, const char* eventType,
                  const char* eventName, const std::string& origin, const char* mark = nullptr);

/// True once a script a comments (FDF) file carries has run in this
/// process (an invitation's registration script, say).
bool CommentsFileScriptsRan();

/// Runs an FDF file's scripts for the document it opens (an invitation;
/// a file that brings comments runs none): /Before first (`afterImport`
/// false), then /Doc, /After and /AfterPermsReady. They reach no network.
void RunFdfScripts(PDDoc doc, ZilDoc fdf, bool afterImport, const std::string& origin);

/// Runs a PDF document's document-level scripts (done for every document
/// as it opens, before the plug-ins hear of it).
int RunDocumentLevelScripts(PDDoc doc);

/// Runs every document's document-level scripts as it opens, and an opened
/// FDF file's scripts around its import (idempotent).
void StartDocumentScripts();

}  // namespace verdant
