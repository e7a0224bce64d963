#include "doc_script_hooks.h"

#include "collab_object.h"
#include "doc_annot_methods.h"
#include "folder_store_object.h"
#include "host_error.h"
#include "host_tables.h"
#include "migrate_script_method.h"
#include "report_object.h"
#include "review_invitation.h"

namespace vidadi {

namespace {

constexpr const char* kDocClass = "Doc";

bool InitScriptEngine(QSHFTContext engine, void*) {
  const bool report = AddReportClass(engine);
  const bool folderStore = AddFolderStoreClass(engine);
  const bool collab = AddCollabObject(engine);
  // Each registration of the Collab object hands the manager a new inviter.
  Guarded(false, [] {
    InstallScriptInviter();
    return true;
  });
  return collab && report && folderStore;
}

void InitDocObject(QSHFTContext engine, QSHFTObject docObject, void*) {
  // A script-engine hook has no one to tell; the document's scripts then lack our methods.
  Guarded(false, [&] {
    InstallDocAnnotMethods(engine, docObject);
    InstallMigrateMethod(docObject);
    AddDocCollabObject(engine, docObject);
    return true;
  });
}

void ExitDocObject(QSHFTContext, QSHFTObject docObject, void*) {
  // A script-engine hook has no one to tell; the methods go with the object.
  Guarded(false, [&] {
    RemoveDocAnnotMethods(docObject);
    return true;
  });
}

}  // namespace

void RegisterEngineInitHook() {
  gHost.qshft->AddEngineInitHook(&InitScriptEngine, nullptr, nullptr);
}

void RegisterDocObjectHooks() {
  gHost.qshft->AddObjectInitHook(&InitDocObject, kDocClass, nullptr);
  gHost.qshft->AddObjectExitHook(&ExitDocObject, kDocClass, nullptr);
}

}  // namespace vidadi
