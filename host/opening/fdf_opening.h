#pragma once
// Opening an FDF file: the plug-ins' FDF procedures find the document it
// belongs to (else an open document it names or whose comments it holds,
// else its /F: a file beside it, or one it embeds), its
// comments go into that document, and that document is the answer.

#include <string>

#include "verd_types.h"

namespace verdant::fdf_opening {

/// Whether the file starts as an FDF file does ("%FDF-1").
bool IsFDFFile(const std::string& path);

/// Opens the FDF and answers the document its comments went into, or null
/// when a procedure stopped it (it told the user why) or the user chose not
/// to open the document it names. A file that brings comments runs none of
/// its scripts; an invitation (no comments) runs them for the document it
/// opens. /F opens only a document under the home, temporary or the FDF's
/// own folder, never by a path with "..", and asks first when that
/// document is not open. A damaged file, one whose document cannot be
/// found or may not be opened, and one with nothing in it raise an error
/// naming the file and why; the documents stay as they were.
PDDoc OpenFDFFile(const std::string& path);

/// Runs an FDF file's own scripts for the document it opened: before its
/// comments go in (`afterImport` false), and after (true). Set by the
/// script engine's side; none: the scripts do not run.
using FDFScriptRunner = void (*)(PDDoc target, ZilDoc fdf, bool afterImport);
void SetFDFScriptRunner(FDFScriptRunner runner);

}  // namespace verdant::fdf_opening
