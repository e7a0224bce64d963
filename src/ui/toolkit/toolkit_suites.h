#pragma once
// The suites of the host's two dialog toolkits, acquired together on first
// need and given back when the host says the toolkits end.
//
// A getter answers null for a suite the host does not serve, and for every
// suite once they were given back: they are never acquired a second time.
// Callers test for null and then do nothing. Main thread only.

#include "verd_script_dialog_suite.h"
#include "verd_toolkit_suites.h"
#include "verd_zdm_icon_suite.h"

namespace vidadi {

/// Acquires every suite once; later calls return at once.
void EnsureToolkitSuites();

const ZDMDialogSuite* GetZDMDialogSuite();
const ZDMItemSuite* GetZDMItemSuite();
const ZDMNotifierSuite* GetZDMNotifierSuite();
const ZDMListSuite* GetZDMListSuite();
const ZDMEntrySuite* GetZDMEntrySuite();
const QITConversionSuite* GetQITConversionSuite();
const QITItemSuite* GetQITItemSuite();
const QITVisualObjectSuite* GetQITVisualObjectSuite();
const ZDMIconSuite* GetZDMIconSuite();
const ZDMHierarchyListSuite* GetZDMHierarchyListSuite();
/// Dialogs of layout text (script dialogs).
const ZDMScriptDialogSuite* GetZDMScriptDialogSuite();

/// How many suites are held now (for tests).
int HeldToolkitSuiteCount();

}  // namespace vidadi
