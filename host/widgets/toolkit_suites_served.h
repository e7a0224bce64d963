#pragma once
// The suites of the two dialog toolkits, and the basic suite that hands them
// out; "VerdViewBramble" serves GetBasicSuite and GetPluginRef.

#include "verd_toolkit_suites.h"
#include "verd_zdm_icon_suite.h"

namespace verdant::widgets {

class ToolkitItem;
struct ListEntry;

const ZDMDialogSuite& DialogSuite();
const ZDMItemSuite& ItemSuite();
const ZDMNotifierSuite& NotifierSuite();
const ZDMListSuite& ListSuite();
const ZDMEntrySuite& EntrySuite();
const QITConversionSuite& ConversionSuite();
const QITItemSuite& QITItemSuiteServed();
const QITVisualObjectSuite& VisualObjectSuite();
const ZDMIconSuite& IconSuite();
const ZDMHierarchyListSuite& HierarchyListSuite();

/// The entry of a handle with its item and its place among its siblings;
/// raises kErrBadParameter, saying `what`, for an entry no live list holds.
struct FoundEntry {
  ToolkitItem& item;
  ListEntry& entry;
  std::int32_t index;
};
FoundEntry FindEntry(ZDMEntry handle, const char* what);
inline ZDMEntry EntryHandle(ListEntry* entry) { return reinterpret_cast<ZDMEntry>(entry); }

const VerdBasicSuite* GetBasicSuite();
/// Serves one more suite by name and version (a name and version served
/// already stays as it is). The name must live as long as the process.
void AddServedSuite(const char* name, std::uint32_t version, const void* (*suite)());
/// The resource file current now, as the plug-in reference that dialogs
/// made later read their layouts from.
VerdPluginRef GetPluginRef();

/// How many acquisitions of a suite are not given back (for tests).
std::int32_t OutstandingAcquisitions(const char* name);

}  // namespace verdant::widgets
