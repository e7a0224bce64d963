#pragma once
// The questions plug-ins ask before a window closes its document
// (VerdViewUserInterface's "document close queries"). Main thread only.

#include "verd_view_ui_table.h"

namespace verdant::close_queries {

void AddDocCloseQuery(VerdDocCloseQueryProc proc, void* clientData);
void RemoveDocCloseQuery(VerdDocCloseQueryProc proc, void* clientData);
/// Asks every question in the order added; false as soon as one answers
/// false. A question that raises is reported on standard error and lets
/// the close go on: a plug-in's fault must not hold a document open.
bool MayClose(VXDoc doc);

}  // namespace verdant::close_queries
