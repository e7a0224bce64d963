// CommentsClient.so: a second plug-in for the tests. It reaches comments only
// through the exported "COMMENTS" table: at init it registers a driver of
// the extended-data subtype "ClientData", at unload it removes it. When an
// annotation of that kind is imported, the driver stores, under
// "ClientCopy", a copy of its ExData made through a host cabinet (object to
// cabinet and back), so that a test can see every step arrive.

#include <cstdint>
#include <type_traits>

#include "comments_table.h"
#include "core_table.h"
#include "pdmodel_table.h"
#include "sxextra_table.h"
#include "verd_plugin.h"
#include "zil_table.h"

namespace {

// The loader enters through VerdPluginMain, which hands back Setup; Setup keeps the host's core
// table and hands back Register, and Register hands over the wrapped callbacks for the later
// steps. Those callbacks share gClient: ImportTables and Init fill in the tables that OnImport and
// Unload then read. The order matters, because each table lookup goes through the core pointer
// that Setup stores.
constexpr const char* kClientName = "CommentsClient";
constexpr const char* kDriverSubtype = "ClientData";

// A null member means that its step has not run or its table was not found: Setup sets extension
// and core, ImportTables the next three, Init the last.
struct Client {
  VerdExtension extension = nullptr;
  const CoreTable* core = nullptr;
  const ZilTable* zil = nullptr;
  const PDModelTable* pdModel = nullptr;
  const SXExtraTable* sxExtra = nullptr;
  const VerdSelectorTable* comments = nullptr;
};
// Global because the callbacks below take no context argument that could carry it.
Client gClient;

// Proc is a function type, so callers strip the pointer from the Comments...Proc names. Null
// stands for a missing table as well as an empty slot, which leaves callers one test to make.
template <typename Proc>
Proc* Selector(CommentsSelector selector) {
  if (gClient.comments == nullptr || selector > gClient.comments->count) return nullptr;
  const VerdCallback callback = gClient.comments->selectors[selector];
  return callback == nullptr ? nullptr : FromVerdProc<Proc>(gClient.core->CallbackProc(callback));
}

template <typename Table>
const Table* Import(const char* name, std::uint32_t version) {
  return TableAs<Table>(gClient.core->ImportTable(gClient.core->InternAtom(name), version));
}

SXAtom Atom(const char* name) { return gClient.core->InternAtom(name); }

void OnImport(PDDoc, PDPage, PDAnnot annot) {
  auto* toCabinet =
      Selector<std::remove_pointer_t<CommentsObjectToCabinetProc>>(kCommentsObjectToCabinet);
  auto* toObject =
      Selector<std::remove_pointer_t<CommentsCabinetToObjectProc>>(kCommentsCabinetToObject);
  // Both directions are resolved before anything is made, so a missing one leaves the annotation
  // untouched and no cabinet to free.
  if (toCabinet == nullptr || toObject == nullptr) return;
  const ZilObj dict = gClient.pdModel->AnnotObject(annot);
  const SXCabinet cabinet = toCabinet(gClient.zil->DictGet(dict, Atom("ExData")));
  if (cabinet == nullptr) return;
  const ZilObj copy = toObject(gClient.zil->DocOfObject(dict), cabinet);
  // Frees the cabinet on the one path that obtained it; the copy is stored afterwards and so must
  // not depend on it.
  gClient.sxExtra->DestroyCabinet(cabinet);
  gClient.zil->DictPut(dict, Atom("ClientCopy"), copy);
}

bool ExportTables() { return true; }

bool ImportTables() {
  gClient.zil = Import<ZilTable>("Zil", kZilVersion);
  gClient.pdModel = Import<PDModelTable>("PDModel", kPDModelVersion);
  gClient.sxExtra = Import<SXExtraTable>("SXExtra", kSXExtraVersion);
  return gClient.zil != nullptr && gClient.pdModel != nullptr && gClient.sxExtra != nullptr;
}

bool Init() {
  // Fetched here and not in ImportTables, so a missing comments table fails Init, through the null
  // registerDriver.
  gClient.comments = TableAs<VerdSelectorTable>(
      gClient.core->ImportTable(Atom(kCommentsTableName), kCommentsTableVersion));
  auto* registerDriver = Selector<std::remove_pointer_t<CommentsRegisterAnnotDriverProc>>(
      kCommentsRegisterAnnotDriver);
  if (registerDriver == nullptr) return false;
  AnnotDriverTable driver{};
  driver.OnImport = &OnImport;
  registerDriver(Atom(kDriverSubtype), &driver);
  return true;
}

bool Unload() {
  if (auto* unregisterDriver = Selector<std::remove_pointer_t<CommentsUnregisterAnnotDriverProc>>(
          kCommentsUnregisterAnnotDriver))
    unregisterDriver(Atom(kDriverSubtype));
  return true;
}

VerdCallback Wrap(VerdProc proc) { return gClient.core->WrapCallback(gClient.extension, proc); }

bool Register(std::uint32_t, PluginHandshakeRecord* record) {
  record->extensionName = Atom(kClientName);
  record->exportTables = Wrap(ToVerdProc(&ExportTables));
  record->importReplaceRegister = Wrap(ToVerdProc(&ImportTables));
  record->init = Wrap(ToVerdProc(&Init));
  record->unload = Wrap(ToVerdProc(&Unload));
  return true;
}

bool Setup(std::uint32_t version, PluginSetupData* data) {
  if (version != kPluginHandshakeVersion || data->core == nullptr) return false;
  // Both must be stored before Wrap runs, since it reads them.
  gClient.extension = data->extension;
  gClient.core = data->core;
  data->registerCallback = Wrap(ToVerdProc(&Register));
  return true;
}

}  // namespace

// C linkage and default visibility keep the symbol findable by its plain name.
extern "C" __attribute__((visibility("default"))) bool VerdPluginMain(
    std::uint32_t, std::uint32_t* handshakeVersion, PluginSetupProc* setup, PluginMainData*) {
  *handshakeVersion = kPluginHandshakeVersion;
  *setup = &Setup;
  return true;
}
