#pragma once
// The plug-ins' questions before a document's window closes: each query
// registered may ask its user about the document (a review's unpublished
// comments) and may keep the window open.
//
// VerdViewUserInterface.RegisterCloseQuery / UnregisterCloseQuery, and the
// window's call before it asks to save. Main thread only.

#include "verd_view_ui_table.h"

namespace verdant::close_queries {

/// Adds a query (once per procedure and client data); kErrBadParameter for
/// no procedure.
void RegisterCloseQuery(VerdCloseQueryProc proc, void* clientData);
/// Removes it; one that is not registered is ignored.
void UnregisterCloseQuery(VerdCloseQueryProc proc, void* clientData);
/// Asks every query in the order registered; false as soon as one that
/// answered keeps the document open. A query that fails counts as no
/// answer (its error is printed), so no plug-in can keep a window from
/// closing by failing.
bool MayCloseDocument(VXDoc doc);

}  // namespace verdant::close_queries
