#include "doc_script_hooks.h"

#include "doc_annot_methods.h"
#include "host_error.h"
#include "host_tables.h"
#include "migrate_script_method.h"

namespace vidadi {

namespace {

constexpr const char* kDocClass = "Doc";

void InitDocObject(QSHFTContext engine, QSHFTObject docObject, void*) {
  Guarded(false, [&] {
    InstallDocAnnotMethods(engine, docObject);
    InstallMigrateMethod(docObject);
    return true;
  });
}

void ExitDocObject(QSHFTContext, QSHFTObject docObject, void*) {
  Guarded(false, [&] {
    RemoveDocAnnotMethods(docObject);
    return true;
  });
}

}  // namespace

void RegisterDocObjectHooks() {
  gHost.qshft->AddObjectInitHook(&InitDocObject, kDocClass, nullptr);
  gHost.qshft->AddObjectExitHook(&ExitDocObject, kDocClass, nullptr);
}

}  // namespace vidadi
