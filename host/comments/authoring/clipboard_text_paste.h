#pragma once
// The plug-in's procedure that makes a comment of the text on the system
// clipboard, for Edit > Paste when no comment was copied.

#include <string>

#include "verd_types.h"

namespace verdant::authoring {

/// VerdView.SetClipboardTextPaste: a null callback removes the procedure.
void SetClipboardTextPaste(VerdCallback paste, void* clientData);
/// Whether a procedure is set.
bool HasClipboardTextPaste();
/// Runs the procedure on the page view. Raises kErrGeneral when none is
/// set or when it made nothing; its own host errors pass on.
void PasteClipboardText(VXPageView pageView, const std::string& text);

}  // namespace verdant::authoring
