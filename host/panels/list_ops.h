/*
 * Declares free functions over opaque handles, so that callers work on panels and rows without
 * seeing the classes behind them. A handle is resolved anew at each call, and a row handle counts
 * only together with the panel whose list holds it.
 */
#pragma once
// VerdViewUserInterface's "panels and lists": plug-ins' panels beside the
// pages and the rows of their tree lists.

#include "verd_panel_record.h"

namespace verdant::list_ops {

void RegisterPanel(const VerdPanelRecord* record);
void UnregisterPanel(SXAtom name);
// The panel's menu, delete and row-removal callbacks are skipped while this pointer is null.
void SetPanelClientData(VerdPanel panel, void* data);
void* GetPanelClientData(VerdPanel panel);
VXDoc DocOfPanel(VerdPanel panel);
VerdPanel FindDocPanel(VXDoc doc, SXAtom name);
void ShowPanel(VXDoc doc, SXAtom name);
void HidePanel(VXDoc doc, SXAtom name);
bool IsPanelShown(VXDoc doc, SXAtom name);
// The relation is first child, last child or before; only the last insists on a reference.
VerdListItem InsertListItem(VerdPanel panel, std::int32_t relation, VerdListItem reference);
void RemoveListItem(VerdPanel panel, VerdListItem item);
void SetItemObject(VerdPanel panel, VerdListItem item, void* object);
void* GetItemObject(VerdPanel panel, VerdListItem item);
VerdListItem GetRelatedItem(VerdPanel panel, std::int32_t relation, VerdListItem item);
bool GetItemFlag(VerdPanel panel, VerdListItem item, std::int32_t flag);
// Setting a flag to the value it already has does nothing and tells nobody.
void SetItemFlag(VerdPanel panel, VerdListItem item, std::int32_t flag, bool value);
std::int32_t GetItemDepth(VerdPanel panel, VerdListItem item);
void WalkListItems(VerdPanel panel, VerdListItem item, VerdListWalkProc walk, void* clientData);
VerdListItem NextListItem(VerdPanel panel, VerdListItem item);
VerdListItem PreviousListItem(VerdPanel panel, VerdListItem item);
// Fills at most capacity handles but returns the full count.
std::int32_t GetSelectedListItems(VerdPanel panel, VerdListItem* out, std::int32_t capacity);
void RefreshList(VerdPanel panel, VerdListItem item);
// Pair with EndListUpdate around larger changes.
void BeginListUpdate(VerdPanel panel);
void EndListUpdate(VerdPanel panel);
void RevealItem(VerdPanel panel, VerdListItem item);
void EditListItem(VerdPanel panel, VerdListItem item);
void AttachToolButtonMenu(VerdToolButton button, VerdMenu menu);
// Works on the text of the row being edited, not on the rows.
bool PerformListEditCommand(VerdPanel panel, std::int32_t command);
bool CanPerformListEditCommand(VerdPanel panel, std::int32_t command);
void SetMenuWillShowProc(VerdMenu menu, void (*proc)(VerdMenu, void*), void* clientData);

}  // namespace verdant::list_ops
