#pragma once
// Dialogs of layout text built inside a container view rather than as a
// window, and the sorting and row selection of their column lists: the
// "ZDM Script Dialog Suite" entries that script-built panels use.

#include "verd_script_dialog_suite.h"

namespace verdant::widgets {

ZDMDialog NewDialogInView(VXView parent, const char* name, ZDMDialogInitProc init, void* userData);
void SetColumnListSortColumn(ZDMItem item, std::int32_t column);
std::int32_t GetColumnListSortColumn(ZDMItem item);
std::int32_t GetColumnListSelectedRows(ZDMItem item, std::int32_t* out, std::int32_t capacity);
void SelectColumnListRow(ZDMItem item, std::int32_t row);

}  // namespace verdant::widgets
