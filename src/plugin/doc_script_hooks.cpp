#include "plugin/doc_script_hooks.h"

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"
#include "features/migrate/migrate_script_method.h"
#include "review/invite/review_invitation.h"
#include "review/scripting/collab_object.h"
#include "review/store/folder_store_object.h"
#include "script/annots/doc_annot_methods.h"
#include "script/report/report_object.h"

namespace vidadi {

namespace {

constexpr const char* kDocClass = "Doc";

bool InitScriptEngine(QSHFTContext engine, void*) {
  const bool report = AddReportClass(engine);
  const bool folderStore = AddFolderStoreClass(engine);
  const bool collab = AddCollabObject(engine);
  // Each registration of the Collab object hands the manager a new inviter.
  Guarded(false, WarnOnError("hand the review manager a new inviter", ""), [] {
    InstallScriptInviter();
    return true;
  });
  return collab && report && folderStore;
}

void InitDocObject(QSHFTContext engine, QSHFTObject docObject, void*) {
  // A script-engine hook must not raise; the document's scripts then lack our methods.
  Guarded(false, WarnOnError("give a document's scripts the comment methods", ""), [&] {
    InstallDocAnnotMethods(engine, docObject);
    InstallMigrateMethod(docObject);
    AddDocCollabObject(engine, docObject);
    return true;
  });
}

void ExitDocObject(QSHFTContext, QSHFTObject docObject, void*) {
  // A script-engine hook must not raise; the methods go with the object.
  Guarded(false, WarnOnError("take the comment methods from a document's scripts", ""), [&] {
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
