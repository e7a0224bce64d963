#pragma once
// The in-place text edit operations of the "VerdTextServices" table
// (contracts in verd_text_services_table.h).

#include "verd_text_services_table.h"

namespace verdant::text_edit {

VerdAnnotEdit BeginAnnotEdit(const VerdAnnotEditParams* params, VXPageView pageView, PDAnnot annot,
                             const VerdAnnotEditCallbacks* callbacks, void* client);
void EndAnnotEdit(VerdAnnotEdit edit);
void PlaceEditCaret(VerdAnnotEdit edit, double x, double y);
SXCabinet GetEditRichText(VerdAnnotEdit edit);
bool IsEditModified(VerdAnnotEdit edit);
void GetEditTextBounds(VerdAnnotEdit edit, FixedRect* outRect);
VerdAnnotEdit ActiveEditOfDoc(VXDoc doc);
bool IsAnnotBeingEdited(VXPageView pageView, PDAnnot annot);
void FinishAnnotEdit(VXPageView pageView);

/// Ends the running edit of a viewer document as a click away would, so
/// that what was typed is in the document (before saving, closing).
void FinishEditOfDoc(VXDoc doc);

}  // namespace verdant::text_edit
