#include "tool_selection.h"

#include "cached_atom.h"
#include "host_error.h"
#include "host_tables.h"
#include "vx_annot_tool.h"

namespace vidadi {

namespace {

CachedAtom gToolSelection("CVXAnnotToolSel");

VerdSelectionServer gServer{};

}  // namespace

void RegisterToolSelectionKind() {
  gServer.size = sizeof(gServer);
  gServer.Kind = [](void*) { return gToolSelection.Get(); };
  gHost.verdView->RegisterSelectionServer(&gServer);
}

bool IsToolSelection(VXDoc doc) {
  return doc != nullptr && gHost.verdView->GetSelectionType(doc) == gToolSelection.Get();
}

CVXAnnotTool* SelectedTool(VXDoc doc) {
  if (!IsToolSelection(doc)) return nullptr;
  // Only this plug-in selects objects of the kind, and only its tools.
  return static_cast<CVXAnnotTool*>(gHost.verdView->GetSelectionData(doc));
}

StToolSelection::StToolSelection(VXDoc doc, CVXAnnotTool& tool) : doc_(doc) {
  gHost.verdView->SetSelection(doc, gToolSelection.Get(), &tool);
}

StToolSelection::~StToolSelection() {
  CatchHostError([&] { gHost.verdView->ClearSelection(doc_); });
}

}  // namespace vidadi
