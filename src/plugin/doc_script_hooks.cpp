#include "doc_script_hooks.h"

#include "doc_annot_methods.h"
#include "host_error.h"
#include "host_tables.h"
#include "migrate_script_method.h"
#include "report_object.h"

namespace vidadi {

namespace {

constexpr const char* kDocClass = "Doc";

// The comment store and review script objects are not part of this build.
bool InitScriptEngine(QSHFTContext engine, void*) { return AddReportClass(engine); }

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

void RegisterEngineInitHook() {
  gHost.qshft->AddEngineInitHook(&InitScriptEngine, nullptr, nullptr);
}

void RegisterDocObjectHooks() {
  gHost.qshft->AddObjectInitHook(&InitDocObject, kDocClass, nullptr);
  gHost.qshft->AddObjectExitHook(&ExitDocObject, kDocClass, nullptr);
}

}  // namespace vidadi
