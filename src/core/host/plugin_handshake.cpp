/*
 * Takes the plug-in from the host's first call to its registered life cycle. PluginMain keeps the
 * life cycle and answers PluginHandshake as the setup procedure; that stores the core table,
 * imports the support table and then the listed core tables, and hands the host PluginRegister,
 * which passes on the four callbacks. The steps share gHost and gLifecycle and must run in that
 * order, because the later ones call through tables and wrap procedures that the earlier ones
 * stored.
 */
#include "core/host/plugin_handshake.h"

#include <algorithm>
#include <array>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"

namespace vidadi {

namespace {

PluginLifecycle gLifecycle{};

constexpr std::uint32_t kSupportRequired = 0x70000;
constexpr std::uint32_t kSupportProbe = 0x60000;
// Support tables from this version on tell the versions of other tables.
constexpr std::uint32_t kSupportTellsVersions = 0x60000;

// Versions an older host may serve a table at, newest first.
constexpr std::array<std::uint32_t, 7> kTableVersionLadder{0x50001, 0x50000, 0x40005, 0x40000,
                                                           0x20003, 0x20002, 0x20001};

// One row of the core import list: every row is required.
struct HostTableImport {
  const char* name;
  std::uint32_t required;
  // A plain function pointer hides the row's table type, so tables of different types fit in one
  // array.
  bool (*import)(const char* name, std::uint32_t required);
};

template <typename Table, Imported<Table> HostTables::*member>
bool ImportInto(const char* name, std::uint32_t required) {
  Imported<Table>& imported = gHost.*member;
  const VerdTableHeader* table = nullptr;
  // The version is written in place, but the pointer arrives as a plain header and is stored in
  // its own type, even on failure.
  const bool ok = ImportHostTable(name, required, imported.version, table);
  imported.table = reinterpret_cast<const Table*>(table);
  return ok;
}

// Imported top to bottom. The Core row replaces the table received in the handshake, so the rows
// after it are fetched through the new one.
constexpr std::array kCoreImports{
    HostTableImport{"Core", 0x50000, &ImportInto<CoreTable, &HostTables::core>},
    HostTableImport{"Zil", 0x50000, &ImportInto<ZilTable, &HostTables::zil>},
    HostTableImport{"PDModel", 0x50000, &ImportInto<PDModelTable, &HostTables::pdModel>},
    HostTableImport{"PDFEditWrite", 0x40000,
                    &ImportInto<PDFEditWriteTable, &HostTables::pdfEditWrite>},
    HostTableImport{"PDFEditRead", 0x40000,
                    &ImportInto<PDFEditReadTable, &HostTables::pdfEditRead>},
    HostTableImport{"PDSysFont", 0x40000, &ImportInto<PDSysFontTable, &HostTables::pdSysFont>},
    HostTableImport{"PagePDEContent", 0x40000,
                    &ImportInto<PagePDEContentTable, &HostTables::pagePDEContent>},
    HostTableImport{"VerdView", 0x70000, &ImportInto<VerdViewTable, &HostTables::verdView>},
    HostTableImport{"PDSWrite", 0x60000, &ImportInto<PDSWriteTable, &HostTables::pdsWrite>},
    HostTableImport{"PDSRead", 0x60000, &ImportInto<PDSReadTable, &HostTables::pdsRead>},
    HostTableImport{"Macintosh", 0x20002, &ImportInto<MacintoshTable, &HostTables::macintosh>},
    HostTableImport{"SXExtra", 0x60000, &ImportInto<SXExtraTable, &HostTables::sxExtra>},
    HostTableImport{"VerdViewBramble", 0x50000,
                    &ImportInto<VerdViewBrambleTable, &HostTables::verdViewBramble>},
};

VerdCallback Wrap(auto* proc) {
  return gHost.core->WrapCallback(gHost.extension, ToVerdProc(proc));
}

// Bootstraps itself: a first table at 0x60000 is asked its own version, which lets ImportHostTable
// choose the direct way when it then fetches 0x70000. The probe stays in gHost until that call
// returns, since the call asks it for the version.
bool ImportSupportTable() {
  const VerdTableHeader* probe =
      gHost.core->ImportTable(gHost.core->InternAtom("VerdSupport"), kSupportProbe);
  if (probe != nullptr) {
    gHost.support.table = TableAs<VerdSupportTable>(probe);
    gHost.support.version = kSupportProbe;
    gHost.support.version = TableAs<VerdSupportTable>(probe)->TableVersion(probe);
  }
  const VerdTableHeader* table = nullptr;
  // gHost.support.version is both read inside the call and its output; this works because the call
  // makes its choice before writing.
  const bool ok = ImportHostTable("VerdSupport", kSupportRequired, gHost.support.version, table);
  gHost.support.table = TableAs<VerdSupportTable>(table);
  return ok;
}

}  // namespace

bool PluginMain(std::uint32_t hostHandshakeVersion, std::uint32_t* handshakeVersion,
                PluginSetupProc* setup, PluginMainData* data, const PluginLifecycle& lifecycle) {
  gLifecycle = lifecycle;
  if (data != nullptr) {
    // Bundles are host records that live as long as the process.
    gHost.pluginBundle = data->pluginBundle;
    gHost.hostBundle = data->hostBundle;
  }
  *handshakeVersion = std::min(hostHandshakeVersion, kPluginHandshakeVersion);
  *setup = &PluginHandshake;
  return true;
}

bool PluginHandshake(std::uint32_t handshakeVersion, PluginSetupData* data) {
  if (handshakeVersion != kPluginHandshakeVersion || data == nullptr ||
      data->handshakeVersion != kPluginHandshakeVersion || data->core == nullptr)
    return false;
  gHost.extension = data->extension;
  gHost.core.table = data->core;
  gHost.core.version = kCoreHandshakeVersion;
  // false fails the handshake, which the host reports as a plug-in that would not load.
  return Guarded(false, [&] {
    if (!ImportSupportTable()) return false;
    for (const HostTableImport& row : kCoreImports)
      if (!row.import(row.name, row.required)) return false;
    // Handed over only after each import succeeded, so a failed handshake never offers
    // registration.
    data->registerCallback = Wrap(&PluginRegister);
    return true;
  });
}

bool ImportHostTable(const char* name, std::uint32_t required, std::uint32_t& version,
                     const VerdTableHeader*& table) {
  const SXAtom atom = gHost.core->InternAtom(name);
  const VerdTableHeader* candidate = nullptr;
  if (gHost.support.version >= kSupportTellsVersions && gHost.support) {
    candidate = gHost.core->ImportTable(atom, required);
    if (candidate != nullptr) {
      const std::uint32_t told = gHost.support->TableVersion(candidate);
      if (told != kTableVersionUnknown) {
        table = candidate;
        version = told;
        return told != 0;
      }
    }
  }
  // With required 0x40000 this asks for 0x50001, 0x50000, 0x40005 and 0x40000, then stops at
  // 0x20003. With 0x70000 it asks for nothing, because the first rung is already too low.
  for (const std::uint32_t rung : kTableVersionLadder) {
    if (rung < required) {
      // Only the first rung can find the candidate still held: a table the
      // host delivered without telling its version.
      table = candidate;
      version = candidate != nullptr ? rung : 0;
      return candidate != nullptr;
    }
    candidate = gHost.core->ImportTable(atom, rung);
    if (candidate != nullptr) {
      table = candidate;
      version = rung;
      return true;
    }
  }
  // Reached only when required is 0x20001 or less; otherwise a rung below it ends the loop above.
  table = nullptr;
  version = 0;
  return false;
}

bool PluginRegister(std::uint32_t handshakeVersion, PluginHandshakeRecord* record) {
  if (handshakeVersion != kPluginHandshakeVersion || record == nullptr) return false;
  // false fails the registration, which the host reports.
  return Guarded(false, [&] {
    // Needs gLifecycle from PluginMain and the extension from PluginHandshake, as each procedure
    // is wrapped for that extension.
    record->extensionName = gHost.core->InternAtom("Vidadi");
    record->exportTables = Wrap(gLifecycle.exportTables);
    record->init = Wrap(gLifecycle.init);
    record->importReplaceRegister = Wrap(gLifecycle.importReplaceRegister);
    record->unload = Wrap(gLifecycle.unload);
    return true;
  });
}

}  // namespace vidadi
