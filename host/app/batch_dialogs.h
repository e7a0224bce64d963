#pragma once
// Dialogs of a batch run, answered by a script given with the run
// (--dialogs ANSWERS.js) instead of a user.
//
// The answers script runs once in the application engine before the run's
// script. Each dialog that opens modally is built as in the window but not
// shown; the script's function answerDialog(dialog) gets an object to work
// it by item id (see docs/SCRIPTING.md):
//
//   dialog.title, dialog.ids        the title, and the ids of its items
//   dialog.value(id)                what an item shows
//   dialog.set(id, value)           types a text, ticks a box, moves a slider
//   dialog.choose(id, entry)        picks the entry of that text in a list
//   dialog.press(id)                presses a button, a link or a picture
//   dialog.running                  false once the dialog has ended
//
// A dialog still running when the function returns ends with Cancel.

#include <string>

namespace verdant {

/// Reads and runs the answers script and makes it answer every modal
/// dialog. Raises kErrBadParameter naming the file when it cannot be read
/// or fails, or has no function answerDialog.
void InstallBatchDialogAnswers(const std::string& path);

}  // namespace verdant
