/*
 * Keeps the addresses of table entries rather than the functions in them, so a save goes through
 * the address and runs whatever function stands in the table at that moment.
 */
#include "host/document/model/served_saves.h"

#include "host/document/model/save_with_params_ops.h"
#include "host/runtime/core/host_errors.h"

namespace verdant {

namespace {

struct Entries {
  ServedSaves::ViewerSaveOp* save = nullptr;
  ServedSaves::ViewerSaveOp* saveAs = nullptr;
  ServedSaves::ModelSaveOp* saveWithParams = nullptr;
};

Entries& Served() {
  static Entries entries;
  return entries;
}

}  // namespace

void ServedSaves::ServeViewerSaves(ViewerSaveOp* save, ViewerSaveOp* saveAs) {
  Served().save = save;
  Served().saveAs = saveAs;
}

void ServedSaves::ServeModelSave(ModelSaveOp* saveWithParams) {
  Served().saveWithParams = saveWithParams;
}

bool ServedSaves::SaveViewerDoc(VXDoc doc, bool choosePath) {
  ViewerSaveOp* entry = choosePath ? Served().saveAs : Served().save;
  if (entry == nullptr || *entry == nullptr)
    RaiseError(kErrGeneral, choosePath ? "VerdView.SaveDocumentAs: no viewer table is served"
                                       : "VerdView.SaveDocument: no viewer table is served");
  return (*entry)(doc);
}

void ServedSaves::SaveModelDoc(PDDoc doc, const std::string& path) {
  // Flags of 0 leave kPDSaveCopy unset, so the document moves to the new path. The record borrows
  // path's characters, which last for this call.
  const PDDocSaveParams params{sizeof(PDDocSaveParams), 0, path.c_str()};
  ModelSaveOp* entry = Served().saveWithParams;
  // A missing table and a null entry both fall back here, where SaveViewerDoc raises for either.
  const ModelSaveOp op =
      entry != nullptr && *entry != nullptr ? *entry : &pdmodel::SaveDocWithParams;
  op(doc, &params);
}

}  // namespace verdant
