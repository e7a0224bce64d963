/*
 * Holds one table of host suites, filled in a single pass and emptied in a single pass. A typed
 * getter goes to Cell, which finds the row by name and, if its pointer is null, calls
 * EnsureToolkitSuites. That function walks the whole table once and then registers
 * ReleaseToolkitSuites for the notice that the toolkits end. gAttempted joins the two: once set it
 * stays set, so a getter used after the release finds a null cell and answers null.
 */
#include "ui/toolkit/toolkit_suites.h"

#include <array>
#include <string_view>

#include "core/host/host_tables.h"
#include "verd_notifications.h"

namespace vidadi {

namespace {

// Name and version identify the suite both when it is acquired and when it is released, so neither
// may change in between. `acquired` is true exactly while `cell` holds a pointer that must be
// given back.
struct ToolkitSuiteRecord {
  const char* name;
  std::uint32_t version;
  const void* cell = nullptr;
  bool acquired = false;
};

// Every suite the plug-in's dialogs may reach, in the order they are asked for.
std::array<ToolkitSuiteRecord, 40> gSuites{{
    {"ZDM Basic Suite", 8},
    {"ZDM Host Suite", 6},
    {"ZDM Dialog Suite", kZDMDialogSuiteVersion},
    {"ZDM Item Suite", kZDMItemSuiteVersion},
    {"ZDM List Suite", kZDMListSuiteVersion},
    {"ZDM Entry Suite", kZDMEntrySuiteVersion},
    {"ZDM Image Suite", 2},
    {"ZDM Drawer Suite", 5},
    {"ZDM Notifier Suite", kZDMNotifierSuiteVersion},
    {"ZDM Tracker Suite", 1},
    {"ZDM Hierarchy List Suite", kZDMHierarchyListSuiteVersion},
    {"ZDM List Entry Suite", 4},
    {"QIT CheckBox Suite", 3},
    {"QIT Environ Suite", 1},
    {"QIT Event Suite", 2},
    {"QIT GroupBox Suite", 2},
    {"QIT HierarchyListBox Suite", 3},
    {"QIT ID Suite", 1},
    {"QIT Image Suite", 2},
    {"QIT Item Suite", kQITItemSuiteVersion},
    {"QIT Multi Column List View Suite", 3},
    {"QIT Pane Suite", 2},
    {"QIT PicturePushButton Suite", 3},
    {"QIT PictureStatic Suite", 2},
    {"QIT PopupList Suite", 2},
    {"QIT PushButton Suite", 2},
    {"QIT RadioButtonGroup Suite", 1},
    {"QIT RadioButton Suite", 2},
    {"QIT ScrollingView Suite", 2},
    {"QIT Slider Suite", 2},
    {"QIT TabGroup Suite", 2},
    {"QIT Tab Suite", 2},
    {"QIT TextControl Suite", 3},
    {"QIT TextEditPopup Suite", 2},
    {"QIT Version Suite", 2},
    {"QIT VisualObject Suite", kQITVisualObjectSuiteVersion},
    {"QIT Window Suite", 3},
    {"ZDM QIT Conversion Suite", kQITConversionSuiteVersion},
    {"ZDM Icon Suite", kZDMIconSuiteVersion},
    {kZDMScriptDialogSuiteName, kZDMScriptDialogSuiteVersion},
}};

bool gAttempted = false;

// Null without the bramble table; acquiring and releasing then both leave the rows as they are.
const VerdBasicSuite* BasicSuite() {
  return gHost.verdViewBramble ? gHost.verdViewBramble->GetBasicSuite() : nullptr;
}

void ReleaseToolkitSuites(const VerdNotice*, void*) {
  if (!gAttempted) return;
  const VerdBasicSuite* basic = BasicSuite();
  if (basic == nullptr) return;
  // Gives back just the rows that were acquired, and clears each so that a second notice releases
  // nothing twice and getters stop handing out the old pointer.
  for (ToolkitSuiteRecord& row : gSuites) {
    if (!row.acquired) continue;
    basic->ReleaseSuite(row.name, row.version);
    row.cell = nullptr;
    row.acquired = false;
  }
}

template <typename Suite>
const Suite* Cell(const char* name) {
  // Compares the characters, not the pointers, so a getter's literal need not be the table's own.
  // The array size must equal the number of rows: a surplus row would have a null name, which
  // string_view cannot take.
  for (const ToolkitSuiteRecord& row : gSuites)
    if (std::string_view(row.name) == name) {
      // One empty cell fills the whole table. `row` is a reference, so the next line sees the new
      // pointer.
      if (row.cell == nullptr) EnsureToolkitSuites();
      // The cast is unchecked: the getter's type must fit the name and version in the row.
      return static_cast<const Suite*>(row.cell);
    }
  return nullptr;
}

}  // namespace

void EnsureToolkitSuites() {
  if (gAttempted) return;
  gAttempted = true;  // also when nothing could be acquired: no retry
  if (const VerdBasicSuite* basic = BasicSuite()) {
    for (ToolkitSuiteRecord& row : gSuites) {
      if (row.acquired) continue;
      basic->AcquireSuite(row.name, row.version, &row.cell);  // the cell decides, not the code
      row.acquired = row.cell != nullptr;
    }
  }
  // Reached once at most, thanks to gAttempted, and also when no suite was acquired.
  gHost.verdView->RegisterNotification(
      VerdNotification::kToolkitsWillEnd, gHost.extension,
      gHost.core->WrapCallback(gHost.extension, ToVerdProc(&ReleaseToolkitSuites)), nullptr);
}

const ZDMDialogSuite* GetZDMDialogSuite() { return Cell<ZDMDialogSuite>("ZDM Dialog Suite"); }
const ZDMItemSuite* GetZDMItemSuite() { return Cell<ZDMItemSuite>("ZDM Item Suite"); }
const ZDMNotifierSuite* GetZDMNotifierSuite() {
  return Cell<ZDMNotifierSuite>("ZDM Notifier Suite");
}
const ZDMListSuite* GetZDMListSuite() { return Cell<ZDMListSuite>("ZDM List Suite"); }
const ZDMEntrySuite* GetZDMEntrySuite() { return Cell<ZDMEntrySuite>("ZDM Entry Suite"); }
const QITConversionSuite* GetQITConversionSuite() {
  return Cell<QITConversionSuite>("ZDM QIT Conversion Suite");
}
const QITItemSuite* GetQITItemSuite() { return Cell<QITItemSuite>("QIT Item Suite"); }
const QITVisualObjectSuite* GetQITVisualObjectSuite() {
  return Cell<QITVisualObjectSuite>("QIT VisualObject Suite");
}

const ZDMIconSuite* GetZDMIconSuite() { return Cell<ZDMIconSuite>("ZDM Icon Suite"); }
const ZDMHierarchyListSuite* GetZDMHierarchyListSuite() {
  return Cell<ZDMHierarchyListSuite>("ZDM Hierarchy List Suite");
}

const ZDMScriptDialogSuite* GetZDMScriptDialogSuite() {
  return Cell<ZDMScriptDialogSuite>(kZDMScriptDialogSuiteName);
}

// Reads the flags without acquiring anything, so it answers 0 before the first need and again
// after the release.
int HeldToolkitSuiteCount() {
  int held = 0;
  for (const ToolkitSuiteRecord& row : gSuites) held += row.acquired ? 1 : 0;
  return held;
}

}  // namespace vidadi
