#pragma once
// The selection of a comment tool, whose defaults the Properties window
// edits: a viewer document selects the tool object under the kind
// "CVXAnnotToolSel" while no comment is selected in its place.

#include "verd_types.h"

namespace vidadi {

class CVXAnnotTool;

/// Registers the kind with the host once; host failures pass on.
void RegisterToolSelectionKind();
/// Whether the document's selection is a tool (null: no).
bool IsToolSelection(VXDoc doc);
/// The tool the document selects, or null.
CVXAnnotTool* SelectedTool(VXDoc doc);

/// Selects a tool in a document for the life of the object.
class StToolSelection {
 public:
  StToolSelection(VXDoc doc, CVXAnnotTool& tool);
  ~StToolSelection();
  StToolSelection(const StToolSelection&) = delete;
  StToolSelection& operator=(const StToolSelection&) = delete;

 private:
  VXDoc doc_;
};

}  // namespace vidadi
