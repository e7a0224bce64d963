/*
 * Completes the set of host tables after the handshake, then hooks the plug-in into the viewer.
 * ImportReplaceAndRegister runs two steps under one Guarded, and the second starts only if the
 * first succeeded, since a missing required table ends the run. Results go straight into gHost, so
 * tables stored before a failure stay there. The order matters: lookups through CoreTool need that
 * table first, and the selector replacements come last, once the newer viewer table can be fetched
 * through it.
 */
#include "core/host/host_imports.h"

#include "core/host/conduit_connections.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"

namespace vidadi {

namespace {

constexpr std::uint32_t kNewerViewerVersion = 0x80000;

const VerdTableHeader* FromCore(const char* name, std::uint32_t version) {
  return gHost.core->ImportTable(gHost.core->InternAtom(name), version);
}

const VerdTableHeader* FromCoreTool(const char* name, std::uint32_t version) {
  return gHost.coreTool->ImportTable(gHost.core->InternAtom(name), version);
}

template <typename Table>
void Store(Imported<Table>& imported, const VerdTableHeader* table, std::uint32_t version) {
  imported.table = reinterpret_cast<const Table*>(table);
  // A null result clears the pointer but leaves the version as it was.
  if (table != nullptr) imported.version = version;
}

// Rules of the import list: a required table must be served (present) or at
// least delivered (non-null); an optional one is kept as it comes.
template <typename Table>
bool Present(Imported<Table>& imported, const VerdTableHeader* table, std::uint32_t version) {
  Store(imported, table, version);
  return IsPresent(table);
}

template <typename Table>
bool NonNull(Imported<Table>& imported, const VerdTableHeader* table, std::uint32_t version) {
  Store(imported, table, version);
  return table != nullptr;
}

template <typename Table>
void Optional(Imported<Table>& imported, const char* name, std::uint32_t version) {
  Store(imported, FromCore(name, version), version);
}

bool ImportFormsAndTools() {
  if (!Present(gHost.forms, FromCore("Forms", 0x10002), 0x10002)) return false;
  if (!Present(gHost.formsPrivate, FromCore("FormsPrivateHFT", 0x10000), 0x10000)) return false;
  if (!Present(gHost.textServices, FromCore("VerdTextServices", 0x10000), 0x10000)) return false;
  if (!Present(gHost.coreTool, FromCore("CoreTool", 0x80080001), 0x80080001)) return false;
  // The version the host tells replaces the 0x80080001 asked for, and is the one used below to
  // fetch CoreTool again through its own table.
  const std::uint32_t coreToolVersion =
      gHost.support->TableVersion(TableHeaderOf(gHost.coreTool.table));
  gHost.coreTool.version = coreToolVersion;
  if (!NonNull(gHost.verdViewUI, FromCoreTool("VerdViewUserInterface", 0x60000), 0x60000))
    return false;
  // The rest go through the CoreTool table current at each step.
  if (!NonNull(gHost.coreTool, FromCoreTool("CoreTool", coreToolVersion), coreToolVersion))
    return false;
  // PDModel and PDSysFont were imported by the handshake; they are fetched again at the version
  // recorded then, so the handshake must have run first.
  if (!NonNull(gHost.pdModel, FromCoreTool("PDModel", gHost.pdModel.version),
               gHost.pdModel.version))
    return false;
  if (!NonNull(gHost.pdSysFont, FromCoreTool("PDSysFont", gHost.pdSysFont.version),
               gHost.pdSysFont.version))
    return false;
  if (!NonNull(gHost.pdfEditRead, FromCoreTool("PDFEditRead", 0x80001), 0x80001)) return false;
  if (!NonNull(gHost.pdfEditWrite, FromCoreTool("PDFEditWrite", 0x80000), 0x80000)) return false;
  // Earlier this table only had to be non-null; whether the host serves it is tested last.
  return IsPresent(gHost.verdViewUI);
}

bool ImportServicesAndRegister(std::span<const SelectorReplacement> viewerReplacements) {
  if (!Present(gHost.conduit, FromCore("Conduit", 0x70500), 0x70500)) return false;
  Optional(gHost.movie, "Movie", 0x20000);
  Optional(gHost.sendMail, "SendMail", 0x10000);
  Optional(gHost.digSigPriv, "DigSigPrivHFT", 1);
  // Asking for our own table makes the host build it through our provider.
  Optional(gHost.soap, "SOAP", 0x10000);
  Optional(gHost.hearthPriv, "HearthPrivHFT", 0x50000);
  if (!Present(gHost.webLink, FromCore("WebLink", 2), 2)) return false;
  Optional(gHost.feat, "FeatHFT", 1);
  Optional(gHost.flatbed, "Flatbed", 0x20000);
  Optional(gHost.xfa, "XFA", 2);
  // Registered once Conduit and WebLink are known to be present, so a load that fails on either
  // leaves no quit callback behind.
  gHost.verdView->RegisterNotification(
      VerdNotification::kAppWillQuit, gHost.extension,
      gHost.core->WrapCallback(gHost.extension, ToVerdProc(&CloseConduitConnections)), nullptr);
  Optional(gHost.xfa, "XFA", 2);
  Optional(gHost.verdSpider, "VerdSpider", 0x10000);
  Optional(gHost.strongbox, "Strongbox", 1);
  ImportNewerViewerTable(viewerReplacements);
  return true;
}

}  // namespace

bool ImportReplaceAndRegister(std::span<const SelectorReplacement> viewerReplacements) {
  // false fails the plug-in's load, which the host reports.
  return Guarded(false, [&] {
    return ImportFormsAndTools() && ImportServicesAndRegister(viewerReplacements);
  });
}

// The fetch is skipped when the table is already held, but the replacements are made on each call
// that has it. CoreTool must be imported before, as the lookup goes through it.
void ImportNewerViewerTable(std::span<const SelectorReplacement> viewerReplacements) {
  if (!IsPresent(gHost.newerVerdView)) {
    Store(gHost.newerVerdView, FromCoreTool("VerdView", kNewerViewerVersion), kNewerViewerVersion);
    if (!IsPresent(gHost.newerVerdView)) return;
  }
  const VerdTableHeader* table = TableHeaderOf(gHost.newerVerdView.table);
  for (const SelectorReplacement& replacement : viewerReplacements)
    gHost.support->ReplaceSelector(table, replacement.selector, replacement.proc, gHost.extension,
                                   1);
}

}  // namespace vidadi
