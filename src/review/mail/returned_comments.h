#pragma once
// The e-mail review's side of FDF files: an FDF that comes back from a
// reviewer is recognised by the identifier of the document it was made
// from, its review's own document becomes the target, and its comments come
// in as one undoable step; an FDF made from a document gets the document's
// comments.
//
// The procedures run inside the host's FDF handling, on the main thread.

#include "forms_table.h"
#include "verd_types.h"

namespace vidadi {

class CWorkflowInfo;

/// The review record an FDF was made for: its /FDF /ID's first string
/// names the review's document (a proxy leads on to its record). None for
/// an FDF that names a document on the web, or that no record knows.
CWorkflowInfo* FindInfoForFDF(ZilDoc fdf);

void OnFDFOpen(FormsFDFRecord* record, void* clientData);
void OnFDFImportComments(FormsFDFRecord* record, void* clientData);
void OnFDFExportComments(FormsFDFRecord* record, void* clientData);

/// The start-up and shutdown steps.
bool RegisterFormsCallbacks();
bool UnregisterFormsCallbacks();

}  // namespace vidadi
