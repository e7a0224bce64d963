#pragma once
// The in-place text edit operations of the "VerdTextServices" table
// (contracts in verd_text_services_table.h).

#include <functional>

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
bool EditCommand(VerdAnnotEdit edit, std::int32_t command);

/// Ends the running edit of a viewer document as a click away would, so
/// that what was typed is in the document (before saving, closing).
void FinishEditOfDoc(VXDoc doc);

/// Who hears that a viewer document's edit began or was closed (the
/// window's properties toolbar, which shows the text's styles meanwhile).
void SetEditChangeListener(std::function<void(VXDoc)> listener);
/// Tells that listener that an editor of the document's text came or went
/// (a pop-up note's text took or lost the cursor).
void TellEditChanged(VXDoc doc);

}  // namespace verdant::text_edit
