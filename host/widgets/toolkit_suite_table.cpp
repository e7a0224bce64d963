// The basic suite: the suites this host serves, by name and version.
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "host/runtime/core/host_errors.h"
#include "host/runtime/core/resource_files.h"
#include "host/widgets/picture_buttons.h"
#include "host/widgets/propbar/style_suites_served.h"
#include "host/widgets/scriptlayout/script_dialog_suite_served.h"
#include "host/widgets/toolkit_suites_served.h"
#include "host/widgets/view_suites_served.h"

namespace verdant::widgets {

namespace {

// One row that can be served. The row holds a function that yields the suite rather than the
// suite's address, so no suite getter runs while the table is built; AcquireSuite calls it on each
// acquisition. The name is a bare pointer that is not copied.
struct ServedSuite {
  const char* name;
  std::uint32_t version;
  const void* (*suite)();
};

// Suites this host does not list are answered with null.
const ServedSuite kSuites[] = {
    {"ZDM Dialog Suite", kZDMDialogSuiteVersion, []() -> const void* { return &DialogSuite(); }},
    {"ZDM Item Suite", kZDMItemSuiteVersion, []() -> const void* { return &ItemSuite(); }},
    {"ZDM Notifier Suite", kZDMNotifierSuiteVersion,
     []() -> const void* { return &NotifierSuite(); }},
    {"ZDM List Suite", kZDMListSuiteVersion, []() -> const void* { return &ListSuite(); }},
    {"ZDM Entry Suite", kZDMEntrySuiteVersion, []() -> const void* { return &EntrySuite(); }},
    {"ZDM QIT Conversion Suite", kQITConversionSuiteVersion,
     []() -> const void* { return &ConversionSuite(); }},
    {"QIT Item Suite", kQITItemSuiteVersion, []() -> const void* { return &QITItemSuiteServed(); }},
    {"QIT VisualObject Suite", kQITVisualObjectSuiteVersion,
     []() -> const void* { return &VisualObjectSuite(); }},
    {"ZDM Icon Suite", kZDMIconSuiteVersion, []() -> const void* { return &IconSuite(); }},
    {"ZDM Hierarchy List Suite", kZDMHierarchyListSuiteVersion,
     []() -> const void* { return &HierarchyListSuite(); }},
    {kZDMScriptDialogSuiteName, kZDMScriptDialogSuiteVersion,
     []() -> const void* { return &ScriptDialogSuite(); }},
    {"VX Base View Suite", kVXBaseViewSuiteVersion,
     []() -> const void* { return &BaseViewSuite(); }},
    {"VX Container View Suite", kVXContainerViewSuiteVersion,
     []() -> const void* { return &ContainerViewSuite(); }},
    {"VX Control View Suite", kVXControlViewSuiteVersion,
     []() -> const void* { return &ControlViewSuite(); }},
    {"VX Window Suite", kVXWindowSuiteVersion, []() -> const void* { return &WindowSuite(); }},
    {"VX Scroll View Suite", kVXScrollViewSuiteVersion,
     []() -> const void* { return &ScrollViewSuite(); }},
    {"VX Text Field View Suite", kVXTextFieldViewSuiteVersion,
     []() -> const void* { return &TextFieldViewSuite(); }},
    {"VX Combo Box View Suite", kVXComboBoxViewSuiteVersion,
     []() -> const void* { return &ComboBoxViewSuite(); }},
    {"VX Color Select View Suite", kVXColorSelectViewSuiteVersion,
     []() -> const void* { return &ColorSelectViewSuite(); }},
    {"VX Transparency Select View Suite", kVXTransparencySelectViewSuiteVersion,
     []() -> const void* { return &TransparencySelectViewSuite(); }},
    {"VX Line Weight Select View Suite", kVXLineWeightSelectViewSuiteVersion,
     []() -> const void* { return &LineWeightSelectViewSuite(); }},
    {"VX Line Style Select View Suite", kVXLineStyleSelectViewSuiteVersion,
     []() -> const void* { return &LineStyleSelectViewSuite(); }},
    {"VX Check Box View Suite", kVXCheckBoxViewSuiteVersion,
     []() -> const void* { return &CheckBoxViewSuite(); }},
    {"VX Menu Button Suite", kVXMenuButtonSuiteVersion,
     []() -> const void* { return &MenuButtonSuite(); }},
    {"VX Picture Button Suite", kVXPictureButtonSuiteVersion,
     []() -> const void* { return &PictureButtonSuite(); }},
};

/// Suites other host libraries add at start-up (AddServedSuite).
std::vector<ServedSuite>& AddedSuites() {
  // Built on the first call, so a library may add its suites while static objects are still being
  // set up, whatever the order of initialisation. A later addition can move the rows, so a pointer
  // that Find returns from here must not be kept.
  static std::vector<ServedSuite> added;
  return added;
}

// Acquisitions not yet given back, counted by name alone: acquiring versions 1 and 2 of one suite
// once each leaves a count of 2.
std::map<std::string, std::int32_t>& Outstanding() {
  static std::map<std::string, std::int32_t> counts;
  return counts;
}

// Name and version must both match exactly; a newer version does not stand in for an older one.
// The null test comes first because strcmp may not be given null.
const ServedSuite* Find(const char* name, std::uint32_t version) {
  if (name == nullptr) return nullptr;
  for (const ServedSuite& suite : kSuites)
    if (std::strcmp(suite.name, name) == 0 && suite.version == version) return &suite;
  for (const ServedSuite& suite : AddedSuites())
    if (std::strcmp(suite.name, name) == 0 && suite.version == version) return &suite;
  return nullptr;
}

std::int32_t AcquireSuite(const char* name, std::uint32_t version, const void** cell) {
  // Without a cell there is nowhere to put the answer, so the call ends before anything is looked
  // up or counted.
  if (cell == nullptr) return kErrBadParameter;
  const ServedSuite* suite = Find(name, version);
  *cell = suite == nullptr ? nullptr : suite->suite();
  // An unknown suite has already set the cell to null, so the caller never reads a stale pointer,
  // and it leaves the count alone.
  if (suite == nullptr) return kErrGeneral;
  // A null name never gets this far, since Find answers it with null. A name seen for the first
  // time starts from 0 and becomes 1.
  ++Outstanding()[name];
  return 0;
}

std::int32_t ReleaseSuite(const char* name, std::uint32_t version) {
  // Checked before the map is touched, so unknown names add no entries to it.
  if (Find(name, version) == nullptr) return kErrBadParameter;
  std::int32_t& count = Outstanding()[name];
  // Keeps the count from going below 0: after two acquisitions, two releases succeed and a third
  // returns kErrBadParameter. A release frees nothing; it just lowers the count.
  if (count == 0) return kErrBadParameter;
  --count;
  return 0;
}

const VerdBasicSuite kBasicSuite = {
    .size = sizeof(VerdBasicSuite),
    .AcquireSuite = &AcquireSuite,
    .ReleaseSuite = &ReleaseSuite,
};

}  // namespace

const VerdBasicSuite* GetBasicSuite() { return &kBasicSuite; }

void AddServedSuite(const char* name, std::uint32_t version, const void* (*suite)()) {
  // Find searches the built-in table as well, so an addition cannot replace a built-in row. The
  // same name with another version becomes a row of its own.
  if (Find(name, version) == nullptr) AddedSuites().push_back({name, version, suite});
}

// The number is carried in the pointer's value, file 0 as 1 and file 4 as 5. The result is not an
// address to read through, and whoever decodes it has to subtract 1.
VerdPluginRef GetPluginRef() {
  // Resource file numbers start at 0; the reference is never null.
  return reinterpret_cast<VerdPluginRef>(static_cast<std::intptr_t>(CurrentResourceFile()) + 1);
}

std::int32_t OutstandingAcquisitions(const char* name) {
  // Looked up with find, because operator[] would add an entry for each name asked about.
  const auto found = Outstanding().find(name);
  return found == Outstanding().end() ? 0 : found->second;
}

}  // namespace verdant::widgets
