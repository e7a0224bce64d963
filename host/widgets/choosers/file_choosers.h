#pragma once
// VerdViewUserInterface "file choosers": the open and save dialogs for
// files of one type, and the save dialog with a title and filters.

#include "verd_view_ui_table.h"

namespace verdant::choosers {

SXPath ChooseSaveFile(const char* filterLabel, const char* extension, const char* proposedName);
std::int32_t ChooseOpenFiles(const char* filterLabel, const char* extension,
                             VerdChosenFileProc proc, void* clientData);
SXPath SaveFileDialog(const VerdSaveFileDialogDesc* desc);

}  // namespace verdant::choosers
