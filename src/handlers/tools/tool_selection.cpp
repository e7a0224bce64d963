/*
 * Makes a tool object selectable in a document under its own selection kind, so that other code
 * can ask which tool is selected.
 */
#include "handlers/tools/tool_selection.h"

#include "core/host/cached_atom.h"
#include "core/host/host_error.h"
#include "core/host/host_names.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"
#include "handlers/tools/vx_annot_tool.h"

namespace vidadi {

namespace {

CachedAtom& gToolSelection = host_names::gCVXAnnotToolSel;

// Static because the host is handed its address; members not set at registration stay zero.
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
  // An error escaping a destructor would end the process, so a host failure becomes a warning.
  WarnOfHostError("clear the selection a tool made", "",
                  [&] { gHost.verdView->ClearSelection(doc_); });
}

}  // namespace vidadi
